// The forward-difference walk both incremental curves share: Curve3Inc
// (Order 2) and Curve4Inc (Order 3) differ only in the differences their
// Init computes and hand them to Start.
//
// After Start, Vertex gives the start point (a move-to), n − 1 inner points
// (each step adds every difference to the one below it, lowest first), the
// exact end point, then PathCmdStop. Rewind restarts the walk; Reset forgets
// the curve. Allocates nothing.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/geometry/path_commands.h"
#include "quill/geometry/vertex_source.h"

namespace quill {

// round-half-up(0.25 × control-polygon length × scale), at least 4, for the
// `points` control points in xy (x, y pairs); 4 when one is not finite.
int CurveIncStepsFor(const double* xy, int points, double scale);

template <int Order>
class CurveIncWalk : public VertexSource {
 public:
  // A value per coordinate and difference: d[0] the point, d[k] the k-th
  // difference.
  struct Differences {
    double x[Order + 1];
    double y[Order + 1];
  };

  void SetApproximationScale(double scale) { scale_ = scale; }
  double ApproximationScale() const { return scale_; }

  void Reset() {
    numSteps_ = 0;
    step_ = -1;
  }

  void Rewind(unsigned) override {
    if (numSteps_ == 0) {
      step_ = -1;
      return;
    }
    step_ = numSteps_;
    d_ = saved_;
  }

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
    for (int k = 0; k < Order; ++k) {
      d_.x[k] += d_.x[k + 1];
      d_.y[k] += d_.y[k + 1];
    }
    *x = d_.x[0];
    *y = d_.y[0];
    --step_;
    return PathCmdLineTo;
  }

  int NumSteps() const { return numSteps_; }

 protected:
  void Start(double startX, double startY, double endX, double endY, int steps,
             const Differences& d) {
    startX_ = startX;
    startY_ = startY;
    endX_ = endX;
    endY_ = endY;
    numSteps_ = steps;
    saved_ = d_ = d;
    step_ = numSteps_;
  }

  double scale_ = 1;

 private:
  int numSteps_ = 0;
  int step_ = -1;
  double startX_ = 0;
  double startY_ = 0;
  double endX_ = 0;
  double endY_ = 0;
  Differences d_{};
  Differences saved_{};
};

}  // namespace quill
