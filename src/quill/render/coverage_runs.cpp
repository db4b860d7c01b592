/*
 * Measures leading full coverage in 16-byte blocks, then byte by byte.
 */
#include "quill/render/coverage_runs.h"

namespace quill {

int FullCoverageRun(const std::uint8_t* covers, int len) {
  // SSE2 is the x86-64 baseline.
  const __m128i full = _mm_set1_epi8(static_cast<char>(0xFF));
  int i = 0;
  for (; i + 16 <= len; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(covers + i));
    const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(v, full));
    // Bit k stands for byte i + k, so mask 0x0007 returns i + 3.
    if (mask != 0xFFFF) return i + __builtin_ctz(~mask);
  }
  while (i < len && covers[i] == 255) ++i;
  return i;
}

}  // namespace quill
