// A cubic Bézier curve with a choice of approximation method; both
// approximators are kept so that their settings survive a method switch.
// CurveDiv by default. Init, Rewind and Vertex go to the chosen one.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/geometry/curve4_div.h"
#include "quill/geometry/curve4_inc.h"
#include "quill/geometry/curve_approximation.h"
#include "quill/geometry/vertex_source.h"

namespace quill {

class Curve4 final : public VertexSource {
 public:
  void SetApproximationMethod(CurveApproximationMethod m) { approximationMethod_ = m; }
  CurveApproximationMethod ApproximationMethod() const { return approximationMethod_; }

  // Both approximators.
  void SetApproximationScale(double s) {
    curveInc_.SetApproximationScale(s);
    curveDiv_.SetApproximationScale(s);
  }

  Curve4Inc& Inc() { return curveInc_; }
  Curve4Div& Div() { return curveDiv_; }

  void Init(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
            double y4) {
    if (approximationMethod_ == CurveInc) {
      curveInc_.Init(x1, y1, x2, y2, x3, y3, x4, y4);
    } else {
      curveDiv_.Init(x1, y1, x2, y2, x3, y3, x4, y4);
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
  Curve4Inc curveInc_;
  Curve4Div curveDiv_;
};

}  // namespace quill
