// Intersection of the lines a–b and c–d; false when they are parallel
// (|denominator| < 1e-30), and then x and y are left alone.
#pragma once

#include <cmath>

namespace quill {

inline bool CalcIntersection(double ax, double ay, double bx, double by, double cx, double cy,
                             double dx, double dy, double* x, double* y) {
  const double num = (ay - cy) * (dx - cx) - (ax - cx) * (dy - cy);
  const double den = (dy - cy) * (bx - ax) - (dx - cx) * (by - ay);
  if (std::fabs(den) < 1e-30) return false;
  const double r = num / den;
  *x = ax + r * (bx - ax);
  *y = ay + r * (by - ay);
  return true;
}

}  // namespace quill
