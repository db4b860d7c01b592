/*
 * Baseline level of the delay kernel, one frame at a time; scalarAny picks the loop variant once
 * per run, so the frames inside it need no null checks.
 */
#include "plugins/corvel-line/dsp/kernel_frame.h"

namespace corvelline::dsp::detail {

namespace {

void scalarAny(float* cells, const float* in, float* out, int64_t n, const Coeffs& k) {
  if (in && out) return scalarRun<true, true>(cells, in, out, n, k);
  if (in) return scalarRun<true, false>(cells, in, out, n, k);
  if (out) return scalarRun<false, true>(cells, in, out, n, k);
  scalarRun<false, false>(cells, in, out, n, k);
}

}  // namespace

int64_t runScalar(const Channels& ch, int64_t len, int64_t pos, int64_t n, const Coeffs& k) {
  return walk<scalarAny>(ch, len, pos, n, k);
}

}  // namespace corvelline::dsp::detail
