// Exact shortcuts for the joins of finely flattened curves: the square root
// of a join's test is skipped where a bound on its square already decides
// the test the same way.
//
// The tests compare fl(sqrt(q)) with a double D. For q ≥ D²(1 + 2⁻⁵⁰), with
// D² and the factor rounded, q ≥ D² holds exactly, so sqrt(q) ≥ D and the
// rounded root is ≥ D too (rounding is monotone and D is a double); likewise
// downwards. The factor covers the two roundings (2⁻⁵³ each) with room to
// spare; D is kept to [2⁻⁴⁰⁰, 2⁴⁰⁰] so that D² is a normal number.
#include <cmath>
#include <limits>

#include "quill/stroke/math_stroke.h"

namespace quill {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMargin = 0x1p-50;

bool Tame(double d) { return d >= 0x1p-400 && d <= 0x1p400; }

// q at least this gives fl(sqrt(q)) ≥ d.
double SquareAtLeast(double d) {
  if (d <= 0) return d == d ? 0 : kNaN;
  return Tame(d) ? d * d * (1 + kMargin) : kNaN;
}

// q at most this gives fl(sqrt(q)) ≤ d.
double SquareAtMost(double d) { return Tame(d) ? d * d * (1 - kMargin) : kNaN; }

}  // namespace

void MathStroke::updateShortcuts() const {
  shortcutsStale_ = false;
  shortcuts_ = {kNaN, kNaN};
  const double s = approxScale_;
  const double wa = widthAbs_;
  const double eps = widthEps_;
  if (!(wa > 0 && wa < std::numeric_limits<double>::infinity())) return;

  // The outer test fl(s·fl(wa − d)) < eps is monotone in d for finite s > 0
  // (no NaN on the way): find a d that passes near the real boundary; every
  // larger root passes too.
  if (s > 0 && s < std::numeric_limits<double>::infinity() && std::isfinite(eps)) {
    const auto collinear = [&](double d) { return s * (wa - d) < eps; };
    double d = wa - eps / s;
    for (int i = 0; i < 16 && !collinear(d); ++i) {
      d = std::nextafter(d, std::numeric_limits<double>::infinity());
    }
    if (std::isfinite(d) && collinear(d)) shortcuts_.CollinearFrom = SquareAtLeast(d);
  }

  // The inner limit is fl(wa·max(fl(min(len1, len2)/wa), inner limit)), at
  // least fl(wa·inner limit) by monotone rounding when the lengths are not
  // NaN and wa is finite and positive.
  const double low = wa * innerMiterLimit_;
  if (low > 0) shortcuts_.InnerMiterUpTo = SquareAtMost(low);
}

}  // namespace quill
