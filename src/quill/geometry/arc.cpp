#include "quill/geometry/arc.h"

namespace quill {
namespace {

constexpr double TwoPi = 2 * Pi;

// The smallest to + k·2π (k ≥ 0) that is not below from. Repeated addition
// keeps the bits of sane input; beyond a few turns, or with an infinite
// angle where the loop would never end, the difference is reduced instead
// (NaN for infinite angles, which the point limit of Vertex then ends).
double RaiseTo(double to, double from) {
  for (int turn = 0; to < from && turn < Arc::MaxArcTurns; ++turn) to += TwoPi;
  if (to < from) {
    const double rest = std::fmod(from - to, TwoPi);
    to = rest > 0 ? from + (TwoPi - rest) : from;
  }
  return to;
}

}  // namespace

void Arc::Init(double x, double y, double rx, double ry, double a1, double a2, bool ccw) {
  x_ = x;
  y_ = y;
  rx_ = rx;
  ry_ = ry;
  Normalize(a1, a2, ccw);
  Rewind(0);
}

void Arc::SetApproximationScale(double scale) {
  scale_ = scale;
  if (initialized_) Normalize(start_, end_, ccw_);
}

void Arc::Normalize(double a1, double a2, bool ccw) {
  const double ra = (std::fabs(rx_) + std::fabs(ry_)) / 2;
  da_ = RoundStepAngle(ra, scale_);
  if (ccw) {
    a2 = RaiseTo(a2, a1);
  } else {
    a1 = RaiseTo(a1, a2);
    da_ = -da_;
  }
  const double sweep = std::fabs(a2 - a1);
  if (!(sweep / std::fabs(da_) <= MaxRoundSteps)) {
    // da is 0 or tiny (a huge radius), or the sweep is not finite.
    const double widened = std::isfinite(sweep) && sweep > 0 ? sweep / MaxRoundSteps : Pi;
    da_ = ccw ? widened : -widened;
  }
  ccw_ = ccw;
  start_ = a1;
  end_ = a2;
  initialized_ = true;
}

}  // namespace quill
