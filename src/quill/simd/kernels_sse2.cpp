// SSE2 is the x86-64 baseline: no target attribute needed here.
#include <emmintrin.h>

#include <cstring>

#include "quill/simd/kernels.h"
#include "quill/simd/pixel_ops.h"

namespace quill::kernels {

void fillRGBASSE2(u8* dst, u8 r, u8 g, u8 b, u8 a, int count) {
  if (count <= 0) return;
  u8 px[4] = {r, g, b, a};
  std::int32_t word;
  std::memcpy(&word, px, 4);
  const __m128i v = _mm_set1_epi32(word);
  int i = 0;
  for (; i + 16 <= count; i += 16) {
    auto* p = reinterpret_cast<__m128i*>(dst + 4 * i);
    _mm_storeu_si128(p, v);
    _mm_storeu_si128(p + 1, v);
    _mm_storeu_si128(p + 2, v);
    _mm_storeu_si128(p + 3, v);
  }
  for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + 4 * i), v);
  for (; i < count; ++i) std::memcpy(dst + 4 * i, px, 4);
}

void blendSolidHspanRGBASSE2(u8* dst, const u8* covers, int count, u8 r, u8 g, u8 b, u8 a,
                             bool premulSrc) {
  if (a != 255) {
    blendSolidHspanRGBAGeneric(dst, covers, count, r, g, b, a, premulSrc);
    return;
  }
  int i = 0;
  while (i < count) {
    int j = i;
    if (covers[i] == 255) {
      while (j < count && covers[j] == 255) ++j;
      fillRGBASSE2(dst + 4 * i, r, g, b, 255, j - i);
    } else {
      while (j < count && covers[j] != 255) ++j;
      blendSolidHspanRGBAGeneric(dst + 4 * i, covers + i, j - i, r, g, b, a, premulSrc);
    }
    i = j;
  }
}

void blendHlineRGBASSE2(u8* dst, u8 r, u8 g, u8 b, u8 a, u8 cover, int count, bool premulSrc) {
  // mul(a, cover) reaches 255 only for a = cover = 255.
  if (premulSrc || a != 255 || cover != 255) {
    blendHlineRGBAGeneric(dst, r, g, b, a, cover, count, premulSrc);
    return;
  }
  fillRGBASSE2(dst, r, g, b, 255, count);
}

}  // namespace quill::kernels
