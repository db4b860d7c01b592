// Shared settings of the curve approximators and their bounds.
//
// Subdivision (CurveDiv, the default) stops at recursion level 32, after
// MaxCurveSubdivisions steps and after MaxCurvePoints points. A curve with a
// NaN or infinite control point is approximated by its chord, and a NaN
// approximation scale counts as the coarsest, as 0 does (with a NaN
// tolerance no piece is ever flat). A curve far too large to become flat
// within 32 levels would otherwise visit all 2^33 pieces of the tree without
// adding a point. The incremental walk (CurveInc) takes at most
// MaxCurveIncSteps steps, and 4 when a control point is not finite or the
// scale is NaN. The bounds lie far above what curves inside the rasteriser's
// coordinate range need: subdivision needs a few thousand points there, the
// incremental walk (0.25 step per unit of control-polygon length) is exact up
// to 262,144 units × scale.
#pragma once

#include <cmath>
#include <initializer_list>

namespace quill {

enum CurveApproximationMethod : int { CurveInc = 0, CurveDiv = 1 };

inline constexpr unsigned CurveRecursionLimit = 32;
inline constexpr double CurveCollinearityEpsilon = 1e-30;
inline constexpr double CurveAngleToleranceEpsilon = 0.01;
inline constexpr int MaxCurveSubdivisions = 1 << 17;
inline constexpr int MaxCurvePoints = 1 << 16;
inline constexpr int MaxCurveIncSteps = 1 << 16;

inline bool AllFinite(std::initializer_list<double> values) {
  for (double v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

// round-half-up(product), at least 4, guarded as above.
int CurveIncSteps(double product, bool finite);

}  // namespace quill
