// SSE2 is the x86-64 baseline: no target attribute needed here. The fill is
// lane_kernels.inc's on Lanes128; the blends send their fully covered runs to
// it and the rest to the portable kernels.
#define QUILL_LANE_TARGET
#include "quill/simd/lane_kernels.inc"

namespace quill::kernels {

void fillRGBASSE2(u8* dst, u8 r, u8 g, u8 b, u8 a, int count) {
  fillRows<Lanes128>(dst, r, g, b, a, count);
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
