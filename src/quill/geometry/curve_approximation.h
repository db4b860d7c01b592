// Shared settings of the curve approximators and their bounds.
//
// Subdivision (CurveDiv, the default) stops at recursion level 32 and after
// MaxCurvePoints points; a curve with a NaN or infinite control point is
// approximated by its chord. The incremental walk (CurveInc) takes at most
// MaxCurveIncSteps steps, and 4 when a control point is not finite. Both
// bounds lie far above what any curve inside the rasteriser's coordinate
// range needs (a few thousand points by subdivision; 0.25 step per unit of
// control-polygon length incrementally, exact up to 4,194,304 units × scale).
#pragma once

#include <cmath>
#include <initializer_list>

namespace quill {

enum CurveApproximationMethod : int { CurveInc = 0, CurveDiv = 1 };

inline constexpr unsigned CurveRecursionLimit = 32;
inline constexpr double CurveCollinearityEpsilon = 1e-30;
inline constexpr double CurveAngleToleranceEpsilon = 0.01;
inline constexpr int MaxCurvePoints = 1 << 16;
inline constexpr int MaxCurveIncSteps = 1 << 20;

inline bool AllFinite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// round-half-up(product), at least 4, guarded as above.
int CurveIncSteps(double product, bool finite);

}  // namespace quill
