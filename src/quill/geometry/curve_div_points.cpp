/*
 * Begin must run before a subdivision and Finish after it, so that the stored points start and end
 * exactly on the curve's ends.
 */
#include "quill/geometry/curve_div_points.h"

#include <cmath>

namespace quill {

void CurveDivPoints::Begin(double x, double y) {
  points_.RemoveAll();
  const double tol = 0.5 / approximationScale_;
  // At scale 2 this is 0.25² = 0.0625.
  distanceToleranceSquare_ = std::isnan(tol) ? INFINITY : tol * tol;
  subdivisions_ = 0;
  Add(x, y);
}

void CurveDivPoints::Finish(double x, double y) {
  Add(x, y);
  count_ = 0;
}

}  // namespace quill
