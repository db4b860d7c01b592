// Cubic Bézier curve by recursive subdivision until every piece lies within
// 0.5 / approximationScale of its chord (optionally also within an angle
// tolerance, with a cusp limit).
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

class Curve4Div final : public CurveDivPoints {
 public:
  // Compared directly with the turning angle at a control point; 0 is off.
  void SetCuspLimit(double v) { cuspLimit_ = v; }
  double CuspLimit() const { return cuspLimit_; }

  void Init(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

 private:
  void RecursiveBezier(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4, unsigned level);

  double cuspLimit_ = 0;
};

}  // namespace quill
