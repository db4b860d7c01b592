// What Curve3 and Curve4 share: both approximators, kept so that their
// settings survive a method switch, and the walk of the chosen one. CurveDiv
// by default. The curve adds only its Init.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/geometry/curve_approximation.h"
#include "quill/geometry/path_commands.h"
#include "quill/geometry/vertex_source.h"

namespace quill {

template <class IncT, class DivT>
class CurveMethodChoice : public VertexSource {
 public:
  void SetApproximationMethod(CurveApproximationMethod m) { approximationMethod_ = m; }
  CurveApproximationMethod ApproximationMethod() const { return approximationMethod_; }

  // Both approximators.
  void SetApproximationScale(double s) {
    curveInc_.SetApproximationScale(s);
    curveDiv_.SetApproximationScale(s);
  }

  IncT& Inc() { return curveInc_; }
  DivT& Div() { return curveDiv_; }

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

 protected:
  // Init of the chosen approximator with the curve's control points.
  template <class... Coords>
  void InitChosen(Coords... xy) {
    if (approximationMethod_ == CurveInc) {
      curveInc_.Init(xy...);
    } else {
      curveDiv_.Init(xy...);
    }
  }

 private:
  CurveApproximationMethod approximationMethod_ = CurveDiv;
  IncT curveInc_;
  DivT curveDiv_;
};

}  // namespace quill
