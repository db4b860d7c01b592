// An elliptic arc from angle a1 to a2 around (x, y) with radii (rx, ry), as
// an open run of points: the start point (a move-to), points every da while
// they lie more than a quarter step before the end, and the exact end point;
// then PathCmdStop. Counter-clockwise arcs (angle increasing; clockwise on a
// y-down screen) raise a2 by whole turns until a2 ≥ a1, clockwise ones raise
// a1 until a1 ≥ a2. da follows from the mean radius and the approximation
// scale (round_steps.h).
//
// Lifecycle: Init (or the constructor), Rewind, then Vertex until Stop.
// Before the first Init the arc yields only PathCmdStop. Allocates nothing.
//
// Hostile input: the whole-turn adjustment runs at most MaxArcTurns times and
// then reduces the angle difference with fmod; a step that would exceed
// MaxRoundSteps points over the sweep (huge radius) is widened to sweep /
// MaxRoundSteps; and no arc yields more than MaxRoundSteps + 2 points, which
// also ends arcs with NaN or infinite angles.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include <cmath>

#include "quill/geometry/path_commands.h"
#include "quill/geometry/round_steps.h"
#include "quill/geometry/vertex_source.h"

namespace quill {

class Arc final : public VertexSource {
 public:
  static constexpr int MaxArcTurns = 16;

  Arc() = default;
  Arc(double x, double y, double rx, double ry, double a1, double a2, bool ccw = true) {
    Init(x, y, rx, ry, a1, a2, ccw);
  }

  void Init(double x, double y, double rx, double ry, double a1, double a2, bool ccw = true);

  // Renormalises an initialised arc with the new step.
  void SetApproximationScale(double scale);
  double ApproximationScale() const { return scale_; }

  void Rewind(unsigned) override {
    pathCmd_ = initialized_ ? PathCmdMoveTo : PathCmdStop;
    angle_ = start_;
    emitted_ = 0;
  }

  PathCommand Vertex(double* x, double* y) override {
    if (IsStop(pathCmd_)) return PathCmdStop;
    if ((angle_ < end_ - da_ / 4) == ccw_ && emitted_ <= MaxRoundSteps) {
      *x = x_ + std::cos(angle_) * rx_;
      *y = y_ + std::sin(angle_) * ry_;
      angle_ += da_;
      ++emitted_;
      const PathCommand cmd = pathCmd_;
      pathCmd_ = PathCmdLineTo;
      return cmd;
    }
    *x = x_ + std::cos(end_) * rx_;
    *y = y_ + std::sin(end_) * ry_;
    pathCmd_ = PathCmdStop;
    return PathCmdLineTo;
  }

 private:
  void Normalize(double a1, double a2, bool ccw);

  double x_ = 0;
  double y_ = 0;
  double rx_ = 0;
  double ry_ = 0;
  double angle_ = 0;
  double start_ = 0;
  double end_ = 0;
  double scale_ = 1;
  double da_ = 0;
  bool ccw_ = true;
  bool initialized_ = false;
  PathCommand pathCmd_ = PathCmdStop;
  unsigned emitted_ = 0;
};

}  // namespace quill
