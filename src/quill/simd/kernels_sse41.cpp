// SSE4.1 kernels: four pixels per step in 16-bit lanes (lane_kernels.inc on
// Lanes128), the rest of a row one pixel at a time through the portable
// steps.
#define QUILL_LANE_TARGET QUILL_SSE41
#include "quill/simd/lane_kernels.inc"

namespace quill::kernels {

QUILL_SSE41 void copyMask1U8SSE41(u8* dst, const u8* src, int count) {
  copyBytes<Lanes128>(dst, src, count);
}

QUILL_SSE41 void rgb24ToGrayU8SSE41(u8* dst, const u8* src, int count) {
  grayRows<Lanes128>(dst, src, count);
}

QUILL_SSE41 void blendSolidHspanRGBASSE41(u8* dst, const u8* covers, int count, u8 r, u8 g, u8 b,
                                          u8 a, bool premulSrc) {
  blendSolidRows<Lanes128>(dst, covers, count, r, g, b, a, premulSrc);
}

QUILL_SSE41 void blendHlineRGBASSE41(u8* dst, u8 r, u8 g, u8 b, u8 a, u8 cover, int count,
                                     bool premulSrc) {
  blendHlineRows<Lanes128>(dst, r, g, b, a, cover, count, premulSrc);
}

QUILL_SSE41 void blendColorHspanRGBASSE41(u8* dst, const u8* srcColors, const u8* covers, int count,
                                          bool premulSrc) {
  blendColorRows<Lanes128>(dst, srcColors, covers, count, premulSrc);
}

QUILL_SSE41 void premultiplyRGBASSE41(u8* buf, int count) { premultiplyRows<Lanes128>(buf, count); }

QUILL_SSE41 void compSrcOverHspanRGBASSE41(u8* dst, const u8* covers, u8 r, u8 g, u8 b, u8 a,
                                           int count) {
  compSrcOverRows<Lanes128>(dst, covers, r, g, b, a, count);
}

}  // namespace quill::kernels
