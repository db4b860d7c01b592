// A quadratic Bézier curve with a choice of approximation method; both
// approximators are kept so that their settings survive a method switch.
// CurveDiv by default. Init, Rewind and Vertex go to the chosen one.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/geometry/curve3_div.h"
#include "quill/geometry/curve3_inc.h"
#include "quill/geometry/curve_approximation.h"
#include "quill/geometry/vertex_source.h"

namespace quill {

class Curve3 final : public VertexSource {
 public:
  void SetApproximationMethod(CurveApproximationMethod m) { approximationMethod_ = m; }
  CurveApproximationMethod ApproximationMethod() const { return approximationMethod_; }

  // Both approximators.
  void SetApproximationScale(double s) {
    curveInc_.SetApproximationScale(s);
    curveDiv_.SetApproximationScale(s);
  }

  Curve3Inc& Inc() { return curveInc_; }
  Curve3Div& Div() { return curveDiv_; }

  void Init(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (approximationMethod_ == CurveInc) {
      curveInc_.Init(x1, y1, x2, y2, x3, y3);
    } else {
      curveDiv_.Init(x1, y1, x2, y2, x3, y3);
    }
  }

  void Reset() {
    curveInc_.Reset();
    curveDiv_.Reset();
  }

  void Rewind(unsigned pathID) override {
    if (approximationMethod_ == CurveInc) {
      curveInc_.Rewind(pathID);
    } else {
      curveDiv_.Rewind(pathID);
    }
  }

  PathCommand Vertex(double* x, double* y) override {
    return approximationMethod_ == CurveInc ? curveInc_.Vertex(x, y) : curveDiv_.Vertex(x, y);
  }

 private:
  CurveApproximationMethod approximationMethod_ = CurveDiv;
  Curve3Inc curveInc_;
  Curve3Div curveDiv_;
};

}  // namespace quill
