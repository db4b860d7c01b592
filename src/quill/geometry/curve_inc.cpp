#include <cmath>

#include "quill/geometry/curve3_inc.h"
#include "quill/geometry/curve4_inc.h"
#include "quill/geometry/curve_approximation.h"

namespace quill {

int CurveIncSteps(double product, bool finite) {
  if (!finite || !(product >= 0)) return 4;
  if (product >= MaxCurveIncSteps) return MaxCurveIncSteps;
  const int n = static_cast<int>(product + 0.5);
  return n < 4 ? 4 : n;
}

void Curve3Inc::Init(double x1, double y1, double x2, double y2, double x3, double y3) {
  startX_ = x1;
  startY_ = y1;
  endX_ = x3;
  endY_ = y3;
  const double dx1 = x2 - x1;
  const double dy1 = y2 - y1;
  const double dx2 = x3 - x2;
  const double dy2 = y3 - y2;
  const double len = std::sqrt(dx1 * dx1 + dy1 * dy1) + std::sqrt(dx2 * dx2 + dy2 * dy2);
  numSteps_ = CurveIncSteps(0.25 * len * scale_, AllFinite({x1, y1, x2, y2, x3, y3}));

  const double h = 1.0 / numSteps_;
  const double h2 = h * h;
  const double qx = (x1 - x2 * 2.0 + x3) * h2;
  const double qy = (y1 - y2 * 2.0 + y3) * h2;
  savedFx_ = fx_ = x1;
  savedFy_ = fy_ = y1;
  savedDfx_ = dfx_ = (x2 - x1) * (2.0 * h) + qx;
  savedDfy_ = dfy_ = (y2 - y1) * (2.0 * h) + qy;
  ddfx_ = qx * 2.0;
  ddfy_ = qy * 2.0;
  step_ = numSteps_;
}

void Curve3Inc::Rewind(unsigned) {
  if (numSteps_ == 0) {
    step_ = -1;
    return;
  }
  step_ = numSteps_;
  fx_ = savedFx_;
  fy_ = savedFy_;
  dfx_ = savedDfx_;
  dfy_ = savedDfy_;
}

void Curve4Inc::Init(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                     double y4) {
  startX_ = x1;
  startY_ = y1;
  endX_ = x4;
  endY_ = y4;
  const double dx1 = x2 - x1;
  const double dy1 = y2 - y1;
  const double dx2 = x3 - x2;
  const double dy2 = y3 - y2;
  const double dx3 = x4 - x3;
  const double dy3 = y4 - y3;
  const double len = std::sqrt(dx1 * dx1 + dy1 * dy1) + std::sqrt(dx2 * dx2 + dy2 * dy2) +
                     std::sqrt(dx3 * dx3 + dy3 * dy3);
  numSteps_ = CurveIncSteps(0.25 * len * scale_, AllFinite({x1, y1, x2, y2, x3, y3, x4, y4}));

  const double h = 1.0 / numSteps_;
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
  savedFx_ = fx_ = x1;
  savedFy_ = fy_ = y1;
  savedDfx_ = dfx_ = (x2 - x1) * pre1 + ax * pre2 + bx * h3;
  savedDfy_ = dfy_ = (y2 - y1) * pre1 + ay * pre2 + by * h3;
  savedDdfx_ = ddfx_ = ax * pre4 + bx * pre5;
  savedDdfy_ = ddfy_ = ay * pre4 + by * pre5;
  dddfx_ = bx * pre5;
  dddfy_ = by * pre5;
  step_ = numSteps_;
}

void Curve4Inc::Rewind(unsigned) {
  if (numSteps_ == 0) {
    step_ = -1;
    return;
  }
  step_ = numSteps_;
  fx_ = savedFx_;
  fy_ = savedFy_;
  dfx_ = savedDfx_;
  dfy_ = savedDfy_;
  ddfx_ = savedDdfx_;
  ddfy_ = savedDdfy_;
}

}  // namespace quill
