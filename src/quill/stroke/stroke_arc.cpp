// Round arcs of caps and joins.
#include <cmath>

#include "quill/geometry/round_steps.h"
#include "quill/stroke/math_stroke.h"

namespace quill {

double MathStroke::RoundStep() const { return RoundStepAngle(widthAbs_, approxScale_); }

// Angles come from the offsets times widthSign_, because the inner points are multiplied by the
// signed width_ again; the two signs cancel.
void MathStroke::CalcArc(PodBVectorConsumer& vc, double x, double y, double dx1, double dy1,
                         double dx2, double dy2) const {
  const double sign = widthSign_;
  double a1 = std::atan2(dy1 * sign, dx1 * sign);
  double a2 = std::atan2(dy2 * sign, dx2 * sign);
  const double da = RoundStep();

  vc.Add(x + dx1, y + dy1);
  if (widthSign_ > 0) {
    // Unwraps the end angle so the sweep runs upward: 3 to -3 becomes 3 to about 3.28.
    if (a1 > a2) a2 += 2 * Pi;
    const unsigned n = TruncSteps((a2 - a1) / da);
    // The n inner points split the sweep into n + 1 equal parts; both ends are added exactly from
    // the given offsets.
    const double step = (a2 - a1) / (n + 1);
    a1 += step;
    for (unsigned i = 0; i < n; ++i) {
      vc.Add(x + std::cos(a1) * width_, y + std::sin(a1) * width_);
      a1 += step;
    }
  } else {
    if (a1 < a2) a2 -= 2 * Pi;
    const unsigned n = TruncSteps((a1 - a2) / da);
    const double step = (a1 - a2) / (n + 1);
    a1 -= step;
    for (unsigned i = 0; i < n; ++i) {
      vc.Add(x + std::cos(a1) * width_, y + std::sin(a1) * width_);
      a1 -= step;
    }
  }
  vc.Add(x + dx2, y + dy2);
}

}  // namespace quill
