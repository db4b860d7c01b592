// The angular step of round shapes (ellipses, arcs, round caps and joins) and
// the guarded conversion of step counts to integers.
//
// For a radius r at approximation scale s the step is
// da = 2·acos(r / (r + 0.125/s)): a chord of that angle stays within 0.125
// device units of the circle. r = 0 gives π.
//
// Hostile input: a radius so large that r + 0.125/s rounds to r gives da = 0,
// and NaN radii or scales give NaN. RoundStepAngle answers π instead of NaN
// (as for radius 0), and the count conversions clamp to [0, MaxRoundSteps]
// with NaN and negatives giving 0, so no double-to-integer conversion is
// undefined and no shape loops unbounded. MaxRoundSteps (32768) lies above the
// count of any circle whose device radius fits the rasteriser's coordinate
// range (about 8.4e6 pixels need 18,200 points), so finite, drawable input
// never meets the clamp.
#pragma once

#include <cmath>
#include <numbers>

namespace quill {

inline constexpr double Pi = std::numbers::pi;
inline constexpr unsigned MaxRoundSteps = 32768;

inline double RoundStepAngle(double radius, double scale) {
  const double da = std::acos(radius / (radius + 0.125 / scale)) * 2;
  return std::isnan(da) ? Pi : da;
}

// trunc(v), guarded.
inline unsigned TruncSteps(double v) {
  if (!(v > 0)) return 0;
  if (v >= MaxRoundSteps) return MaxRoundSteps;
  return static_cast<unsigned>(v);
}

// round-half-up(v), guarded.
inline unsigned RoundSteps(double v) {
  if (!(v > 0)) return 0;
  if (v >= MaxRoundSteps) return MaxRoundSteps;
  return static_cast<unsigned>(v + 0.5);
}

}  // namespace quill
