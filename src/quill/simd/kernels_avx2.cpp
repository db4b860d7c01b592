// AVX2 kernels: eight pixels per step (lane_kernels.inc on Lanes256), a
// row's last four through the 128-bit steps. Only functions marked
// QUILL_AVX2 use the wider instructions, and they run only after the
// dispatcher has seen AVX2 with operating-system support.
#include "quill/simd/lanes_avx2.h"
#define QUILL_LANE_TARGET QUILL_AVX2
#include "quill/simd/lane_kernels.inc"

namespace quill::kernels {

QUILL_AVX2 void fillRGBAAVX2(u8* dst, u8 r, u8 g, u8 b, u8 a, int count) {
  fillRows<Lanes256>(dst, r, g, b, a, count);
}

QUILL_AVX2 void copyMask1U8AVX2(u8* dst, const u8* src, int count) {
  copyBytes<Lanes256>(dst, src, count);
}

QUILL_AVX2 void rgb24ToGrayU8AVX2(u8* dst, const u8* src, int count) {
  grayRows<Lanes256>(dst, src, count);
}

QUILL_AVX2 void blendSolidHspanRGBAAVX2(u8* dst, const u8* covers, int count, u8 r, u8 g, u8 b,
                                        u8 a, bool premulSrc) {
  blendSolidRows<Lanes256>(dst, covers, count, r, g, b, a, premulSrc);
}

QUILL_AVX2 void blendHlineRGBAAVX2(u8* dst, u8 r, u8 g, u8 b, u8 a, u8 cover, int count,
                                   bool premulSrc) {
  blendHlineRows<Lanes256>(dst, r, g, b, a, cover, count, premulSrc);
}

QUILL_AVX2 void blendColorHspanRGBAAVX2(u8* dst, const u8* srcColors, const u8* covers, int count,
                                        bool premulSrc) {
  blendColorRows<Lanes256>(dst, srcColors, covers, count, premulSrc);
}

QUILL_AVX2 void premultiplyRGBAAVX2(u8* buf, int count) { premultiplyRows<Lanes256>(buf, count); }

QUILL_AVX2 void compSrcOverHspanRGBAAVX2(u8* dst, const u8* covers, u8 r, u8 g, u8 b, u8 a,
                                         int count) {
  compSrcOverRows<Lanes256>(dst, covers, r, g, b, a, count);
}

}  // namespace quill::kernels
