/*
 * Stores the ellipse's shape and derives the step count from the radii and scale when the caller
 * passes 0.
 */
#include "quill/geometry/ellipse.h"

#include <algorithm>

namespace quill {

void Ellipse::Init(double x, double y, double rx, double ry, unsigned numSteps, bool cw) {
  x_ = x;
  y_ = y;
  rx_ = rx;
  ry_ = ry;
  num_ = std::min(numSteps, MaxRoundSteps);
  step_ = 0;
  cw_ = cw;
  automatic_ = numSteps == 0;
  // Must follow the radius assignments, which it reads.
  if (automatic_) CalcNumSteps();
}

void Ellipse::SetApproximationScale(double scale) {
  scale_ = scale;
  if (automatic_) CalcNumSteps();
}

void Ellipse::CalcNumSteps() {
  const double ra = (std::fabs(rx_) + std::fabs(ry_)) / 2;
  num_ = RoundSteps(2 * Pi / RoundStepAngle(ra, scale_));
}

}  // namespace quill
