// Double to int truncated toward zero, saturating at the int range, NaN to
// 0: a clip box or alpha factor from outside must not reach an undefined
// conversion.
#pragma once

#include <climits>

namespace quill {

inline int TruncSaturate(double v) {
  if (!(v == v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace quill
