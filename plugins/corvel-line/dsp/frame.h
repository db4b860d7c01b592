// Shared pieces of the kernel levels: the two per-frame formulas and the
// walk over a line that splits a block into runs without a wrap.
//
// Every product here is of two single-precision values, so it is exact in
// double precision; a fused multiply-add would therefore round the same way
// as the separate multiply and add. Results do not depend on contraction.
#pragma once

#include <algorithm>
#include <cstdint>

#include "plugins/corvel-line/dsp/kernel.h"

#if defined(__FAST_MATH__)
#error "the delay kernels need strict IEEE-754 arithmetic"
#endif

namespace corvelline::dsp::detail {

[[gnu::always_inline]] inline float feed(float cell, double f, double x) {
  return static_cast<float>(static_cast<double>(cell) * f + x);
}

[[gnu::always_inline]] inline float mix(double x, double dry, float next, double wet) {
  return static_cast<float>(x * dry + static_cast<double>(next) * wet);
}

// Frames 0..n-1 of a run whose cells do not wrap: frame j rewrites cells[j]
// and then reads cells[j + 1], which the run has not yet rewritten. Any
// n-frame stretch of such a run can therefore be computed at once.
using RunFn = void (*)(float* cells, const float* in, float* out, int64_t n, const Coeffs& k);

template <bool HasIn, bool HasOut>
[[gnu::always_inline]] inline void scalarRun(float* cells, const float* in, float* out, int64_t n,
                                             const Coeffs& k) {
  for (int64_t j = 0; j < n; ++j) {
    const double x = HasIn ? static_cast<double>(in[j]) : 0.0;
    cells[j] = feed(cells[j], k.feedback, x);
    if constexpr (HasOut) out[j] = mix(x, k.dry, cells[j + 1], k.wet);
  }
}

// Frame i at the line's last cell: its read wraps to cell 0.
[[gnu::always_inline]] inline void wrapFrame(float* line, int64_t last, const float* in, float* out,
                                             int64_t i, const Coeffs& k) {
  const double x = in ? static_cast<double>(in[i]) : 0.0;
  line[last] = feed(line[last], k.feedback, x);
  if (out) out[i] = mix(x, k.dry, line[0], k.wet);
}

// Runs up to the last cell, then the one wrapping frame, repeated.
template <RunFn R>
[[gnu::always_inline]] inline int64_t walkChannel(float* line, int64_t len, int64_t pos,
                                                  const float* in, float* out, int64_t n,
                                                  const Coeffs& k) {
  int64_t i = 0;
  while (i < n) {
    const int64_t run = std::min(n - i, len - 1 - pos);
    if (run > 0) {
      R(line + pos, in ? in + i : nullptr, out ? out + i : nullptr, run, k);
      i += run;
      pos += run;
      if (i == n) break;
    }
    wrapFrame(line, pos, in, out, i, k);
    pos = 0;
    ++i;
  }
  return pos;
}

// A one-cell line is a pure recurrence, bound by its latency: both
// channels go through one loop so that their chains overlap.
// Frames i..n-1, with a and b the cells' current values; stores them back.
[[gnu::always_inline]] inline void singleCellFrom(const Channels& ch, int64_t i, int64_t n,
                                                  const Coeffs& k, float a, float b) {
  for (; i < n; ++i) {
    const double x0 = ch.in[0] ? static_cast<double>(ch.in[0][i]) : 0.0;
    const double x1 = ch.in[1] ? static_cast<double>(ch.in[1][i]) : 0.0;
    a = feed(a, k.feedback, x0);
    b = feed(b, k.feedback, x1);
    if (ch.out[0]) ch.out[0][i] = mix(x0, k.dry, a, k.wet);
    if (ch.out[1]) ch.out[1][i] = mix(x1, k.dry, b, k.wet);
  }
  ch.lines[0][0] = a;
  ch.lines[1][0] = b;
}

[[gnu::always_inline]] inline void singleCell(const Channels& ch, int64_t n, const Coeffs& k) {
  singleCellFrom(ch, 0, n, k, ch.lines[0][0], ch.lines[1][0]);
}

template <RunFn R>
[[gnu::always_inline]] inline int64_t walk(const Channels& ch, int64_t len, int64_t pos, int64_t n,
                                           const Coeffs& k) {
  if (len == 1) {
    singleCell(ch, n, k);
    return 0;
  }
  walkChannel<R>(ch.lines[0], len, pos, ch.in[0], ch.out[0], n, k);
  return walkChannel<R>(ch.lines[1], len, pos, ch.in[1], ch.out[1], n, k);
}

int64_t runScalar(const Channels& ch, int64_t len, int64_t pos, int64_t n, const Coeffs& k);
int64_t runSSE2(const Channels& ch, int64_t len, int64_t pos, int64_t n, const Coeffs& k);
int64_t runAVX2(const Channels& ch, int64_t len, int64_t pos, int64_t n, const Coeffs& k);
int64_t runFMA(const Channels& ch, int64_t len, int64_t pos, int64_t n, const Coeffs& k);

}  // namespace corvelline::dsp::detail
