// Quadratic Bézier curve by recursive subdivision until every piece lies
// within 0.5 / approximationScale of its chord (optionally also within an
// angle tolerance).
//
// Init computes all points; the settings, the point store and the walk over
// it are CurveDivPoints'. A collinear or zero-length curve yields only its
// end points. Bounds in curve_approximation.h.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/geometry/curve_div_points.h"

namespace quill {

class Curve3Div final : public CurveDivPoints {
 public:
  void Init(double x1, double y1, double x2, double y2, double x3, double y3);

 private:
  void RecursiveBezier(double x1, double y1, double x2, double y2, double x3, double y3,
                       unsigned level);
};

}  // namespace quill
