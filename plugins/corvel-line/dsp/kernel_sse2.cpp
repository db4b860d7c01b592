// Four frames per step: two double-precision halves of four cells.
#include <emmintrin.h>

#include "plugins/corvel-line/dsp/kernel_frame.h"

namespace corvelline::dsp::detail {

namespace {

// The conversion takes just the two low floats, so the upper pair is moved down before the second
// one.
[[gnu::always_inline]] inline void widen(__m128 v, __m128d& lo, __m128d& hi) {
  lo = _mm_cvtps_pd(v);
  hi = _mm_cvtps_pd(_mm_movehl_ps(v, v));
}

[[gnu::always_inline]] inline __m128 narrow(__m128d lo, __m128d hi) {
  return _mm_movelh_ps(_mm_cvtpd_ps(lo), _mm_cvtpd_ps(hi));
}

// A vector step at j reads cells[j + 4], so the last one may touch cells[n]; that cell exists
// because walkChannel ends its runs before the line's last cell.
template <bool HasIn, bool HasOut>
void sse2Run(float* cells, const float* in, float* out, int64_t n, const Coeffs& k) {
  const __m128d f = _mm_set1_pd(k.feedback);
  const __m128d dry = _mm_set1_pd(k.dry);
  const __m128d wet = _mm_set1_pd(k.wet);
  int64_t j = 0;
  for (; j + 4 <= n; j += 4) {
    __m128d c0, c1, x0, x1, n0, n1;
    widen(_mm_loadu_ps(cells + j), c0, c1);
    // Loaded before the store below overwrites cells j+1..j+3.
    widen(_mm_loadu_ps(cells + j + 1), n0, n1);
    if constexpr (HasIn) {
      widen(_mm_loadu_ps(in + j), x0, x1);
    } else {
      x0 = x1 = _mm_setzero_pd();
    }
    // Writes cells j to j + 3 and leaves j + 4, already read as the next cell of frame j + 3, for
    // the following step to rewrite.
    _mm_storeu_ps(cells + j,
                  narrow(_mm_add_pd(_mm_mul_pd(c0, f), x0), _mm_add_pd(_mm_mul_pd(c1, f), x1)));
    if constexpr (HasOut) {
      _mm_storeu_ps(out + j, narrow(_mm_add_pd(_mm_mul_pd(x0, dry), _mm_mul_pd(n0, wet)),
                                    _mm_add_pd(_mm_mul_pd(x1, dry), _mm_mul_pd(n1, wet))));
    }
  }
  // Takes the zero to three frames left over: with n = 7 the loop does frames 0 to 3 and this call
  // 4 to 6.
  scalarRun<HasIn, HasOut>(cells + j, HasIn ? in + j : nullptr, HasOut ? out + j : nullptr, n - j,
                           k);
}

void sse2Any(float* cells, const float* in, float* out, int64_t n, const Coeffs& k) {
  if (in && out) return sse2Run<true, true>(cells, in, out, n, k);
  if (in) return sse2Run<true, false>(cells, in, out, n, k);
  if (out) return sse2Run<false, true>(cells, in, out, n, k);
  sse2Run<false, false>(cells, in, out, n, k);
}

}  // namespace

int64_t runSSE2(const Channels& ch, int64_t len, int64_t pos, int64_t n, const Coeffs& k) {
  return walk<sse2Any>(ch, len, pos, n, k);
}

}  // namespace corvelline::dsp::detail
