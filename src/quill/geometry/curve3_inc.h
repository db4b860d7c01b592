// Quadratic Bézier curve by forward differences in a fixed number of steps,
// n = round-half-up(0.25 × control-polygon length × scale), at least 4.
//
// Init computes the differences; the walk (Vertex, Rewind, Reset) is
// CurveIncWalk's. Bounds in curve_approximation.h. Allocates nothing.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/geometry/curve_inc_walk.h"

namespace quill {

class Curve3Inc final : public CurveIncWalk<2> {
 public:
  void Init(double x1, double y1, double x2, double y2, double x3, double y3);
};

}  // namespace quill
