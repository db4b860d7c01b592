// Quadratic Bézier curve by forward differences in a fixed number of steps,
// n = round-half-up(0.25 × control-polygon length × scale), at least 4.
//
// Init, then Vertex: the start point (a move-to), n − 1 inner points, the
// exact end point, then PathCmdStop. Rewind restarts the walk; Reset forgets
// the curve. Bounds in curve_approximation.h. Allocates nothing.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/geometry/path_commands.h"
#include "quill/geometry/vertex_source.h"

namespace quill {

class Curve3Inc final : public VertexSource {
 public:
  void SetApproximationScale(double scale) { scale_ = scale; }
  double ApproximationScale() const { return scale_; }

  void Init(double x1, double y1, double x2, double y2, double x3, double y3);
  void Reset() {
    numSteps_ = 0;
    step_ = -1;
  }

  void Rewind(unsigned) override;

  PathCommand Vertex(double* x, double* y) override {
    if (step_ < 0) return PathCmdStop;
    if (step_ == numSteps_) {
      *x = startX_;
      *y = startY_;
      --step_;
      return PathCmdMoveTo;
    }
    if (step_ == 0) {
      *x = endX_;
      *y = endY_;
      --step_;
      return PathCmdLineTo;
    }
    fx_ += dfx_;
    fy_ += dfy_;
    dfx_ += ddfx_;
    dfy_ += ddfy_;
    *x = fx_;
    *y = fy_;
    --step_;
    return PathCmdLineTo;
  }

  int NumSteps() const { return numSteps_; }

 private:
  int numSteps_ = 0;
  int step_ = -1;
  double scale_ = 1;
  double startX_ = 0;
  double startY_ = 0;
  double endX_ = 0;
  double endY_ = 0;
  double fx_ = 0;
  double fy_ = 0;
  double dfx_ = 0;
  double dfy_ = 0;
  double ddfx_ = 0;
  double ddfy_ = 0;
  double savedFx_ = 0;
  double savedFy_ = 0;
  double savedDfx_ = 0;
  double savedDfy_ = 0;
};

}  // namespace quill
