/*
 * Turns quadratic and cubic control points into the starting differences that CurveIncWalk adds up
 * point by point. Each Init first gets a step count n from the control polygon's length and the
 * scale, then evaluates the differences at t = 0 for h = 1/n and hands them to Start. A scale set
 * later therefore acts only on the next Init.
 */
#include <cmath>

#include "quill/geometry/curve3_inc.h"
#include "quill/geometry/curve4_inc.h"
#include "quill/geometry/curve_approximation.h"
#include "quill/geometry/curve_inc_walk.h"

namespace quill {

int CurveIncSteps(double product, bool finite) {
  // The negated test also catches NaN, which must not reach the integer cast.
  if (!finite || !(product >= 0)) return 4;
  if (product >= MaxCurveIncSteps) return MaxCurveIncSteps;
  const int n = static_cast<int>(product + 0.5);
  return n < 4 ? 4 : n;
}

int CurveIncStepsFor(const double* xy, int points, double scale) {
  bool finite = true;
  // Without this flag an infinite coordinate would give the maximum count instead of 4.
  for (int i = 0; i < 2 * points; ++i) finite = finite && std::isfinite(xy[i]);
  // Legs summed first to last.
  double len = 0;
  for (int i = 1; i < points; ++i) {
    const double dx = xy[2 * i] - xy[2 * i - 2];
    const double dy = xy[2 * i + 1] - xy[2 * i - 1];
    const double leg = std::sqrt(dx * dx + dy * dy);
    len += leg;
  }
  return CurveIncSteps(0.25 * len * scale, finite);
}

void Curve3Inc::Init(double x1, double y1, double x2, double y2, double x3, double y3) {
  const double xy[] = {x1, y1, x2, y2, x3, y3};
  const int steps = CurveIncStepsFor(xy, 3, scale_);

  const double h = 1.0 / steps;
  const double h2 = h * h;
  const double qx = (x1 - x2 * 2.0 + x3) * h2;
  const double qy = (y1 - y2 * 2.0 + y3) * h2;
  // With x = 0, 50, 100 on a level line at scale 1, 25 steps give qx = 0 and a first difference of
  // 4.
  Differences d;
  d.x[0] = x1;
  d.y[0] = y1;
  d.x[1] = (x2 - x1) * (2.0 * h) + qx;
  d.y[1] = (y2 - y1) * (2.0 * h) + qy;
  d.x[2] = qx * 2.0;
  d.y[2] = qy * 2.0;
  Start(x1, y1, x3, y3, steps, d);
}

void Curve4Inc::Init(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4) {
  const double xy[] = {x1, y1, x2, y2, x3, y3, x4, y4};
  const int steps = CurveIncStepsFor(xy, 4, scale_);

  const double h = 1.0 / steps;
  const double h2 = h * h;
  const double h3 = h * h * h;
  const double pre1 = 3.0 * h;
  const double pre2 = 3.0 * h2;
  const double pre4 = 6.0 * h2;
  const double pre5 = 6.0 * h3;
  const double ax = x1 - x2 * 2.0 + x3;
  const double ay = y1 - y2 * 2.0 + y3;
  const double bx = (x2 - x3) * 3.0 - x1 + x4;
  const double by = (y2 - y3) * 3.0 - y1 + y4;
  Differences d;
  d.x[0] = x1;
  d.y[0] = y1;
  d.x[1] = (x2 - x1) * pre1 + ax * pre2 + bx * h3;
  d.y[1] = (y2 - y1) * pre1 + ay * pre2 + by * h3;
  d.x[2] = ax * pre4 + bx * pre5;
  d.y[2] = ay * pre4 + by * pre5;
  // The third difference of a cubic is constant, so the walk never changes it.
  d.x[3] = bx * pre5;
  d.y[3] = by * pre5;
  Start(x1, y1, x4, y4, steps, d);
}

}  // namespace quill
