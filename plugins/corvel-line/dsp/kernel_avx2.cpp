// Eight frames per step. Only the functions below carry the AVX2 target, so
// nothing else in the library needs more than the x86-64 baseline; they run
// only after the dispatcher has seen AVX2 on the processor.
#include <immintrin.h>

#include "plugins/corvel-line/dsp/frame.h"

#define CORVEL_AVX2 __attribute__((target("avx2")))

namespace corvelline::dsp::detail {

namespace {

template <bool HasIn, bool HasOut>
CORVEL_AVX2 void avx2Run(float* cells, const float* in, float* out, int64_t n, const Coeffs& k) {
  const __m256d f = _mm256_set1_pd(k.feedback);
  const __m256d dry = _mm256_set1_pd(k.dry);
  const __m256d wet = _mm256_set1_pd(k.wet);
  int64_t j = 0;
  for (; j + 8 <= n; j += 8) {
    const __m256d c0 = _mm256_cvtps_pd(_mm_loadu_ps(cells + j));
    const __m256d c1 = _mm256_cvtps_pd(_mm_loadu_ps(cells + j + 4));
    // Loaded before the stores below overwrite cells j+1..j+7.
    const __m256d n0 = _mm256_cvtps_pd(_mm_loadu_ps(cells + j + 1));
    const __m256d n1 = _mm256_cvtps_pd(_mm_loadu_ps(cells + j + 5));
    __m256d x0, x1;
    if constexpr (HasIn) {
      x0 = _mm256_cvtps_pd(_mm_loadu_ps(in + j));
      x1 = _mm256_cvtps_pd(_mm_loadu_ps(in + j + 4));
    } else {
      x0 = x1 = _mm256_setzero_pd();
    }
    _mm_storeu_ps(cells + j, _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(c0, f), x0)));
    _mm_storeu_ps(cells + j + 4, _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(c1, f), x1)));
    if constexpr (HasOut) {
      _mm_storeu_ps(out + j,
                    _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(x0, dry), _mm256_mul_pd(n0, wet))));
      _mm_storeu_ps(out + j + 4,
                    _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(x1, dry), _mm256_mul_pd(n1, wet))));
    }
  }
  for (; j < n; ++j) {
    const double x = HasIn ? static_cast<double>(in[j]) : 0.0;
    cells[j] = feed(cells[j], k.feedback, x);
    if constexpr (HasOut) out[j] = mix(x, k.dry, cells[j + 1], k.wet);
  }
}

CORVEL_AVX2 void avx2Any(float* cells, const float* in, float* out, int64_t n, const Coeffs& k) {
  if (in && out) return avx2Run<true, true>(cells, in, out, n, k);
  if (in) return avx2Run<true, false>(cells, in, out, n, k);
  if (out) return avx2Run<false, true>(cells, in, out, n, k);
  avx2Run<false, false>(cells, in, out, n, k);
}

}  // namespace

CORVEL_AVX2 int64_t runAVX2(const Channels& ch, int64_t len, int64_t pos, int64_t n,
                            const Coeffs& k) {
  return walk<avx2Any>(ch, len, pos, n, k);
}

}  // namespace corvelline::dsp::detail
