// An ellipse as one closed contour of line segments.
//
// Rewind(any id), then Vertex: the points at angles k/num·2π, k = 0..num−1
// (2π minus that when cw), starting at (x + rx, y), the first a move-to; then
// 88 (end of contour, closed, counter-clockwise, whatever the direction);
// then PathCmdStop. With num = 0 steps the count follows from the mean radius
// and the approximation scale (round_steps.h). At most MaxRoundSteps points,
// also for an explicit count; a NaN or infinite radius gives 2 points.
// Allocates nothing.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include <cmath>

#include "quill/geometry/path_commands.h"
#include "quill/geometry/round_steps.h"
#include "quill/geometry/vertex_source.h"

namespace quill {

class Ellipse final : public VertexSource {
 public:
  Ellipse() = default;
  Ellipse(double x, double y, double rx, double ry, unsigned numSteps = 0, bool cw = false) {
    Init(x, y, rx, ry, numSteps, cw);
  }

  void Init(double x, double y, double rx, double ry, unsigned numSteps = 0, bool cw = false);

  // Recomputes an automatic step count; an explicit one stays.
  void SetApproximationScale(double scale);
  double ApproximationScale() const { return scale_; }
  unsigned NumSteps() const { return num_; }

  void Rewind(unsigned) override { step_ = 0; }

  PathCommand Vertex(double* x, double* y) override {
    if (step_ == num_) {
      ++step_;
      return PathCmdEndPoly | PathFlagsClose | PathFlagsCCW;
    }
    if (step_ > num_) return PathCmdStop;
    double angle = static_cast<double>(step_) / static_cast<double>(num_) * 2.0 * Pi;
    if (cw_) angle = 2.0 * Pi - angle;
    *x = x_ + std::cos(angle) * rx_;
    *y = y_ + std::sin(angle) * ry_;
    return step_++ == 0 ? PathCmdMoveTo : PathCmdLineTo;
  }

 private:
  void CalcNumSteps();

  double x_ = 0;
  double y_ = 0;
  double rx_ = 1;
  double ry_ = 1;
  double scale_ = 1;
  unsigned num_ = 4;
  unsigned step_ = 0;
  bool cw_ = false;
  bool automatic_ = false;
};

}  // namespace quill
