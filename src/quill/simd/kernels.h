// Every kernel of every set, for simd_level_dispatch.cpp to assemble the sets and for
// the vector files to fall back on the portable ones. Contracts as in
// implementation.h. The _sse41 and _avx2 functions run only on processors
// that have those instructions.
#pragma once

#include <cstdint>

namespace quill::kernels {

using u8 = std::uint8_t;

// Portable (the reference results).
void fillRGBAGeneric(u8* dst, u8 r, u8 g, u8 b, u8 a, int count);
void copyMask1U8Generic(u8* dst, const u8* src, int count);
void rgb24ToGrayU8Generic(u8* dst, const u8* src, int count);
void blendSolidHspanRGBAGeneric(u8* dst, const u8* covers, int count, u8 r, u8 g, u8 b, u8 a,
                                bool premulSrc);
void blendHlineRGBAGeneric(u8* dst, u8 r, u8 g, u8 b, u8 a, u8 cover, int count, bool premulSrc);
void blendColorHspanRGBAGeneric(u8* dst, const u8* srcColors, const u8* covers, int count,
                                bool premulSrc);
void premultiplyRGBAGeneric(u8* buf, int count);
void demultiplyRGBAGeneric(u8* buf, int count);
void compSrcOverHspanRGBAGeneric(u8* dst, const u8* covers, u8 r, u8 g, u8 b, u8 a, int count);

// SSE2.
void fillRGBASSE2(u8* dst, u8 r, u8 g, u8 b, u8 a, int count);
void blendSolidHspanRGBASSE2(u8* dst, const u8* covers, int count, u8 r, u8 g, u8 b, u8 a,
                             bool premulSrc);
void blendHlineRGBASSE2(u8* dst, u8 r, u8 g, u8 b, u8 a, u8 cover, int count, bool premulSrc);

// SSE4.1 (with SSSE3).
void copyMask1U8SSE41(u8* dst, const u8* src, int count);
void rgb24ToGrayU8SSE41(u8* dst, const u8* src, int count);
void blendSolidHspanRGBASSE41(u8* dst, const u8* covers, int count, u8 r, u8 g, u8 b, u8 a,
                              bool premulSrc);
void blendHlineRGBASSE41(u8* dst, u8 r, u8 g, u8 b, u8 a, u8 cover, int count, bool premulSrc);
void blendColorHspanRGBASSE41(u8* dst, const u8* srcColors, const u8* covers, int count,
                              bool premulSrc);
void premultiplyRGBASSE41(u8* buf, int count);
void compSrcOverHspanRGBASSE41(u8* dst, const u8* covers, u8 r, u8 g, u8 b, u8 a, int count);

// AVX2.
void fillRGBAAVX2(u8* dst, u8 r, u8 g, u8 b, u8 a, int count);
void copyMask1U8AVX2(u8* dst, const u8* src, int count);
void rgb24ToGrayU8AVX2(u8* dst, const u8* src, int count);
void blendSolidHspanRGBAAVX2(u8* dst, const u8* covers, int count, u8 r, u8 g, u8 b, u8 a,
                             bool premulSrc);
void blendHlineRGBAAVX2(u8* dst, u8 r, u8 g, u8 b, u8 a, u8 cover, int count, bool premulSrc);
void blendColorHspanRGBAAVX2(u8* dst, const u8* srcColors, const u8* covers, int count,
                             bool premulSrc);
void premultiplyRGBAAVX2(u8* buf, int count);
void compSrcOverHspanRGBAAVX2(u8* dst, const u8* covers, u8 r, u8 g, u8 b, u8 a, int count);

}  // namespace quill::kernels
