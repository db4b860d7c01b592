// Eight frames per step. Only the functions below carry the AVX2 target, so
// nothing else in the library needs more than the x86-64 baseline; they run
// only after the dispatcher has seen AVX2 on the processor.
//
// Products and sums stay separate operations: no fused multiply-add, so the
// arithmetic is the plain double-precision sequence on every machine.
#include <immintrin.h>

#include "plugins/corvel-line/dsp/frame.h"

#define CORVEL_AVX2 __attribute__((target("avx2")))

namespace corvelline::dsp::detail {

namespace {

CORVEL_AVX2 inline __m256d widen(const float* p) { return _mm256_cvtps_pd(_mm_loadu_ps(p)); }

// Four frames from cells[0..3], reading cells[1..4] before cells[0..3] are
// stored.
template <bool HasIn, bool HasOut>
CORVEL_AVX2 inline void step4(float* cells, const float* in, float* out, __m256d f, __m256d dry,
                              __m256d wet) {
  const __m256d c = widen(cells);
  const __m256d next = widen(cells + 1);
  const __m256d x = HasIn ? widen(in) : _mm256_setzero_pd();
  _mm_storeu_ps(cells, _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(c, f), x)));
  if constexpr (HasOut) {
    _mm_storeu_ps(out,
                  _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(next, wet), _mm256_mul_pd(x, dry))));
  }
}

template <bool HasIn, bool HasOut>
CORVEL_AVX2 inline void step8(float* cells, const float* in, float* out, __m256d f, __m256d dry,
                              __m256d wet) {
  const __m256d c0 = widen(cells);
  const __m256d c1 = widen(cells + 4);
  // Loaded before the stores below overwrite cells 1..7.
  const __m256d n0 = widen(cells + 1);
  const __m256d n1 = widen(cells + 5);
  const __m256d x0 = HasIn ? widen(in) : _mm256_setzero_pd();
  const __m256d x1 = HasIn ? widen(in + 4) : _mm256_setzero_pd();
  _mm_storeu_ps(cells, _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(c0, f), x0)));
  _mm_storeu_ps(cells + 4, _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(c1, f), x1)));
  if constexpr (HasOut) {
    _mm_storeu_ps(out,
                  _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(n0, wet), _mm256_mul_pd(x0, dry))));
    _mm_storeu_ps(out + 4,
                  _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(n1, wet), _mm256_mul_pd(x1, dry))));
  }
}

// Eight frames of both channels: every load comes before the first store,
// so no store of one channel can hold up a load of the other.
template <bool HasIn, bool HasOut>
CORVEL_AVX2 inline void step8x2(float* ca, float* cb, const float* ia, const float* ib, float* oa,
                                float* ob, __m256d f, __m256d dry, __m256d wet) {
  const __m256d a0 = widen(ca), a1 = widen(ca + 4), an0 = widen(ca + 1), an1 = widen(ca + 5);
  const __m256d b0 = widen(cb), b1 = widen(cb + 4), bn0 = widen(cb + 1), bn1 = widen(cb + 5);
  const __m256d xa0 = HasIn ? widen(ia) : _mm256_setzero_pd();
  const __m256d xa1 = HasIn ? widen(ia + 4) : _mm256_setzero_pd();
  const __m256d xb0 = HasIn ? widen(ib) : _mm256_setzero_pd();
  const __m256d xb1 = HasIn ? widen(ib + 4) : _mm256_setzero_pd();
  _mm_storeu_ps(ca, _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(a0, f), xa0)));
  _mm_storeu_ps(ca + 4, _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(a1, f), xa1)));
  _mm_storeu_ps(cb, _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(b0, f), xb0)));
  _mm_storeu_ps(cb + 4, _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(b1, f), xb1)));
  if constexpr (HasOut) {
    _mm_storeu_ps(oa,
                  _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(an0, wet), _mm256_mul_pd(xa0, dry))));
    _mm_storeu_ps(oa + 4,
                  _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(an1, wet), _mm256_mul_pd(xa1, dry))));
    _mm_storeu_ps(ob,
                  _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(bn0, wet), _mm256_mul_pd(xb0, dry))));
    _mm_storeu_ps(ob + 4,
                  _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(bn1, wet), _mm256_mul_pd(xb1, dry))));
  }
}

template <bool HasIn, bool HasOut>
CORVEL_AVX2 void avx2Run(float* cells, const float* in, float* out, int64_t n, const Coeffs& k) {
  const __m256d f = _mm256_set1_pd(k.feedback);
  const __m256d dry = _mm256_set1_pd(k.dry);
  const __m256d wet = _mm256_set1_pd(k.wet);
  int64_t j = 0;
  for (; j + 8 <= n; j += 8) {
    step8<HasIn, HasOut>(cells + j, HasIn ? in + j : nullptr, HasOut ? out + j : nullptr, f, dry,
                         wet);
  }
  if (j + 4 <= n) {
    step4<HasIn, HasOut>(cells + j, HasIn ? in + j : nullptr, HasOut ? out + j : nullptr, f, dry,
                         wet);
    j += 4;
  }
  scalarRun<HasIn, HasOut>(cells + j, HasIn ? in + j : nullptr, HasOut ? out + j : nullptr, n - j,
                           k);
}

// Both channels through one loop: twice the independent work per step and
// half the loop overhead.
template <bool HasIn, bool HasOut>
CORVEL_AVX2 void avx2Run2(float* const cells[2], const float* const in[2], float* const out[2],
                          int64_t at, int64_t pos, int64_t n, const Coeffs& k) {
  const __m256d f = _mm256_set1_pd(k.feedback);
  const __m256d dry = _mm256_set1_pd(k.dry);
  const __m256d wet = _mm256_set1_pd(k.wet);
  float* const c0 = cells[0] + pos;
  float* const c1 = cells[1] + pos;
  const float* const i0 = HasIn ? in[0] + at : nullptr;
  const float* const i1 = HasIn ? in[1] + at : nullptr;
  float* const o0 = HasOut ? out[0] + at : nullptr;
  float* const o1 = HasOut ? out[1] + at : nullptr;
  int64_t j = 0;
  for (; j + 8 <= n; j += 8) {
    step8x2<HasIn, HasOut>(c0 + j, c1 + j, HasIn ? i0 + j : nullptr, HasIn ? i1 + j : nullptr,
                           HasOut ? o0 + j : nullptr, HasOut ? o1 + j : nullptr, f, dry, wet);
  }
  if (j + 4 <= n) {
    step4<HasIn, HasOut>(c0 + j, HasIn ? i0 + j : nullptr, HasOut ? o0 + j : nullptr, f, dry, wet);
    step4<HasIn, HasOut>(c1 + j, HasIn ? i1 + j : nullptr, HasOut ? o1 + j : nullptr, f, dry, wet);
    j += 4;
  }
  scalarRun<HasIn, HasOut>(c0 + j, HasIn ? i0 + j : nullptr, HasOut ? o0 + j : nullptr, n - j, k);
  scalarRun<HasIn, HasOut>(c1 + j, HasIn ? i1 + j : nullptr, HasOut ? o1 + j : nullptr, n - j, k);
}

template <bool HasIn, bool HasOut>
CORVEL_AVX2 int64_t walkBoth(const Channels& ch, int64_t len, int64_t pos, int64_t n,
                             const Coeffs& k) {
  int64_t i = 0;
  while (i < n) {
    const int64_t run = std::min(n - i, len - 1 - pos);
    if (run > 0) {
      avx2Run2<HasIn, HasOut>(ch.lines, ch.in, ch.out, i, pos, run, k);
      i += run;
      pos += run;
      if (i == n) break;
    }
    for (int c = 0; c < 2; ++c) {
      wrapFrame(ch.lines[c], pos, HasIn ? ch.in[c] : nullptr, HasOut ? ch.out[c] : nullptr, i, k);
    }
    pos = 0;
    ++i;
  }
  return pos;
}

CORVEL_AVX2 void avx2Any(float* cells, const float* in, float* out, int64_t n, const Coeffs& k) {
  if (in && out) return avx2Run<true, true>(cells, in, out, n, k);
  if (in) return avx2Run<true, false>(cells, in, out, n, k);
  if (out) return avx2Run<false, true>(cells, in, out, n, k);
  avx2Run<false, false>(cells, in, out, n, k);
}

// The one-cell line is a recurrence through a rounding to single precision;
// both channels share one register so the chain is one multiply, one add
// and two conversions per frame. Outputs are mixed four frames
// at a time, off the chain.
CORVEL_AVX2 void avx2SingleCell(const Channels& ch, int64_t n, const Coeffs& k) {
  const __m128d f = _mm_set1_pd(k.feedback);
  const __m256d dry = _mm256_set1_pd(k.dry);
  const __m256d wet = _mm256_set1_pd(k.wet);
  __m128d ab = _mm_cvtps_pd(_mm_setr_ps(ch.lines[0][0], ch.lines[1][0], 0, 0));
  int64_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m256d x0 = ch.in[0] ? widen(ch.in[0] + i) : _mm256_setzero_pd();
    const __m256d x1 = ch.in[1] ? widen(ch.in[1] + i) : _mm256_setzero_pd();
    // Frame pairs (x0[t], x1[t]) for t = 0..3.
    const __m256d lo = _mm256_unpacklo_pd(x0, x1);  // t = 0, 2
    const __m256d hi = _mm256_unpackhi_pd(x0, x1);  // t = 1, 3
    const __m128d p0 = _mm256_castpd256_pd128(lo), p2 = _mm256_extractf128_pd(lo, 1);
    const __m128d p1 = _mm256_castpd256_pd128(hi), p3 = _mm256_extractf128_pd(hi, 1);
    const __m128d a0 = ab = _mm_cvtps_pd(_mm_cvtpd_ps(_mm_add_pd(_mm_mul_pd(ab, f), p0)));
    const __m128d a1 = ab = _mm_cvtps_pd(_mm_cvtpd_ps(_mm_add_pd(_mm_mul_pd(ab, f), p1)));
    const __m128d a2 = ab = _mm_cvtps_pd(_mm_cvtpd_ps(_mm_add_pd(_mm_mul_pd(ab, f), p2)));
    const __m128d a3 = ab = _mm_cvtps_pd(_mm_cvtpd_ps(_mm_add_pd(_mm_mul_pd(ab, f), p3)));
    // Back to one vector per channel: (a0, a1, a2, a3) of each.
    const __m256d a02 = _mm256_set_m128d(a2, a0), a13 = _mm256_set_m128d(a3, a1);
    const __m256d l0 = _mm256_unpacklo_pd(a02, a13), l1 = _mm256_unpackhi_pd(a02, a13);
    if (ch.out[0]) {
      _mm_storeu_ps(ch.out[0] + i,
                    _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(l0, wet), _mm256_mul_pd(x0, dry))));
    }
    if (ch.out[1]) {
      _mm_storeu_ps(ch.out[1] + i,
                    _mm256_cvtpd_ps(_mm256_add_pd(_mm256_mul_pd(l1, wet), _mm256_mul_pd(x1, dry))));
    }
  }
  singleCellFrom(ch, i, n, k, static_cast<float>(_mm_cvtsd_f64(ab)),
                 static_cast<float>(_mm_cvtsd_f64(_mm_unpackhi_pd(ab, ab))));
}

}  // namespace

CORVEL_AVX2 int64_t runAVX2(const Channels& ch, int64_t len, int64_t pos, int64_t n,
                            const Coeffs& k) {
  if (len == 1) {
    avx2SingleCell(ch, n, k);
    return 0;
  }
  const bool in = ch.in[0] && ch.in[1], out = ch.out[0] && ch.out[1];
  const bool noIn = !ch.in[0] && !ch.in[1], noOut = !ch.out[0] && !ch.out[1];
  if (in && out) return walkBoth<true, true>(ch, len, pos, n, k);
  if (in && noOut) return walkBoth<true, false>(ch, len, pos, n, k);
  if (noIn && out) return walkBoth<false, true>(ch, len, pos, n, k);
  return walk<avx2Any>(ch, len, pos, n, k);
}

}  // namespace corvelline::dsp::detail
