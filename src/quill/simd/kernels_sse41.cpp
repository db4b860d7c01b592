// SSE4.1 kernels: four pixels per step in 16-bit lanes, the rest of a row
// one pixel at a time through the portable steps.
#include <cstring>

#include "quill/simd/kernels.h"
#include "quill/simd/pixel_ops.h"
#include "quill/simd/vector_ops.h"

namespace quill::kernels {

namespace {

QUILL_SSE41 inline __m128i loadu(const u8* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
QUILL_SSE41 inline void storeu(u8* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

}  // namespace

QUILL_SSE41 void copyMask1U8SSE41(u8* dst, const u8* src, int count) {
  if (count <= 0 || dst == src) return;
  if (count > 128) {
    std::memmove(dst, src, static_cast<std::size_t>(count));
    return;
  }
  // Everything is loaded before the first store, so overlapping arrays
  // copy like memmove.
  __m128i v[8];
  const int blocks = count / 16, rest = count % 16;
  for (int k = 0; k < blocks; ++k) v[k] = loadu(src + 16 * k);
  u8 tail[16];
  std::memcpy(tail, src + 16 * blocks, static_cast<std::size_t>(rest));
  for (int k = 0; k < blocks; ++k) storeu(dst + 16 * k, v[k]);
  std::memcpy(dst + 16 * blocks, tail, static_cast<std::size_t>(rest));
}

QUILL_SSE41 void rgb24ToGrayU8SSE41(u8* dst, const u8* src, int count) {
  // A block reads 16 bytes for its 12: stop while the last read stays
  // inside the 3·count bytes of src.
  const long len = 3L * count;
  int blocks = len >= 16 ? static_cast<int>((len - 16) / 12 + 1) : 0;
  if (blocks > count / 4) blocks = count / 4;
  const __m128i rg = _mm_setr_epi8(0, 1, 3, 4, 6, 7, 9, 10, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m128i gb = _mm_setr_epi8(1, 2, 4, 5, 7, 8, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1);
  // 150 does not fit a signed byte: green is weighed 51 + 99.
  const __m128i wRG = _mm_set1_epi16(static_cast<short>(77 | (51 << 8)));
  const __m128i wGB = _mm_set1_epi16(static_cast<short>(99 | (29 << 8)));
  for (int k = 0; k < blocks; ++k) {
    const __m128i v = loadu(src + 12 * k);
    const __m128i sum = _mm_add_epi16(_mm_maddubs_epi16(_mm_shuffle_epi8(v, rg), wRG),
                                      _mm_maddubs_epi16(_mm_shuffle_epi8(v, gb), wGB));
    const int gray = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_srli_epi16(sum, 8), sum));
    std::memcpy(dst + 4 * k, &gray, 4);
  }
  for (int i = 4 * blocks; i < count; ++i) dst[i] = grayOf(src + 3 * i);
}

QUILL_SSE41 void blendSolidHspanRGBASSE41(u8* dst, const u8* covers, int count, u8 r, u8 g, u8 b,
                                          u8 a, bool premulSrc) {
  if (premulSrc) {
    blendSolidHspanRGBAGeneric(dst, covers, count, r, g, b, a, premulSrc);
    return;
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i src = _mm_set1_epi32(pixelWord(r, g, b, 255));
  const __m128i s16 = _mm_unpacklo_epi8(src, zero);
  const __m128i a16 = _mm_set1_epi16(a);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const std::uint32_t c4 = load32(covers + i);
    if (c4 == 0) continue;
    if (a == 255 && c4 == 0xFFFFFFFFu) {
      storeu(dst + 4 * i, src);
      continue;
    }
    __m128i cLo, cHi;
    spreadCovers4(_mm_cvtsi32_si128(static_cast<int>(c4)), cLo, cHi);
    const __m128i d = loadu(dst + 4 * i);
    storeu(dst + 4 * i, lerp4px(d, s16, mul16(cLo, a16), mul16(cHi, a16)));
  }
  for (; i < count; ++i) blendSolidPixel(dst + 4 * i, covers[i], r, g, b, a, false);
}

QUILL_SSE41 void blendHlineStraightSSE41(u8* dst, u8 r, u8 g, u8 b, unsigned alpha, int count) {
  const __m128i s16 =
      _mm_unpacklo_epi8(_mm_set1_epi32(pixelWord(r, g, b, 255)), _mm_setzero_si128());
  const __m128i a16 = _mm_set1_epi16(static_cast<short>(alpha));
  int i = 0;
  for (; i + 4 <= count; i += 4) storeu(dst + 4 * i, lerp4px(loadu(dst + 4 * i), s16, a16, a16));
  for (; i < count; ++i) blendStraightPixel(dst + 4 * i, r, g, b, alpha);
}

QUILL_SSE41 void blendHlineRGBASSE41(u8* dst, u8 r, u8 g, u8 b, u8 a, u8 cover, int count,
                                     bool premulSrc) {
  if (premulSrc) {
    blendHlineRGBAGeneric(dst, r, g, b, a, cover, count, premulSrc);
    return;
  }
  const unsigned alpha = RGBA8Multiply(a, cover);
  if (alpha == 0) return;
  if (alpha == 255) {
    fillRGBASSE2(dst, r, g, b, a, count);
    return;
  }
  blendHlineStraightSSE41(dst, r, g, b, alpha, count);
}

QUILL_SSE41 void blendColorHspanRGBASSE41(u8* dst, const u8* srcColors, const u8* covers, int count,
                                          bool premulSrc) {
  if (premulSrc || !covers) {
    blendColorHspanRGBAGeneric(dst, srcColors, covers, count, premulSrc);
    return;
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaFF = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const std::uint32_t c4 = load32(covers + i);
    if (c4 == 0) continue;
    const __m128i s = loadu(srcColors + 4 * i);
    __m128i cLo, cHi, aLo, aHi;
    spreadCovers4(_mm_cvtsi32_si128(static_cast<int>(c4)), cLo, cHi);
    spreadAlphas4(s, aLo, aHi);
    // The source alpha enters as the blend factor; its lane blends toward 255.
    const __m128i sOpaque = _mm_or_si128(s, alphaFF);
    const __m128i d = loadu(dst + 4 * i);
    const __m128i lo =
        lerp16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(sOpaque, zero), mul16(aLo, cLo));
    const __m128i hi =
        lerp16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(sOpaque, zero), mul16(aHi, cHi));
    storeu(dst + 4 * i, _mm_packus_epi16(lo, hi));
  }
  for (; i < count; ++i) blendColorPixel(dst + 4 * i, srcColors + 4 * i, covers[i], false);
}

QUILL_SSE41 void premultiplyRGBASSE41(u8* buf, int count) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i p = loadu(buf + 4 * i);
    __m128i aLo, aHi;
    spreadAlphas4(p, aLo, aHi);
    const __m128i lo = mul16(_mm_unpacklo_epi8(p, zero), aLo);
    const __m128i hi = mul16(_mm_unpackhi_epi8(p, zero), aHi);
    storeu(buf + 4 * i, _mm_blendv_epi8(_mm_packus_epi16(lo, hi), p, alphaMask));
  }
  premultiplyRGBAGeneric(buf + 4 * i, count - i);
}

QUILL_SSE41 void compSrcOverHspanRGBASSE41(u8* dst, const u8* covers, u8 r, u8 g, u8 b, u8 a,
                                           int count) {
  if (covers) {
    compSrcOverHspanRGBAGeneric(dst, covers, r, g, b, a, count);
    return;
  }
  if (a == 0) return;
  const __m128i zero = _mm_setzero_si128();
  const __m128i p16 = _mm_setr_epi16(
      static_cast<short>(RGBA8Multiply(r, a)), static_cast<short>(RGBA8Multiply(g, a)),
      static_cast<short>(RGBA8Multiply(b, a)), a, static_cast<short>(RGBA8Multiply(r, a)),
      static_cast<short>(RGBA8Multiply(g, a)), static_cast<short>(RGBA8Multiply(b, a)), a);
  const __m128i a16 = _mm_set1_epi16(a);
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    const __m128i d = loadu(dst + 4 * i);
    const __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
    // P + d − mul(d, a) never exceeds 255, so the saturating pack is exact.
    const __m128i lo = _mm_add_epi16(p16, _mm_sub_epi16(dLo, mul16(dLo, a16)));
    const __m128i hi = _mm_add_epi16(p16, _mm_sub_epi16(dHi, mul16(dHi, a16)));
    storeu(dst + 4 * i, _mm_packus_epi16(lo, hi));
  }
  for (; i < count; ++i) compSrcOverPixel(dst + 4 * i, r, g, b, a);
}

}  // namespace quill::kernels
