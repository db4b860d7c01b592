// AVX2 kernels: eight pixels per step. Only functions marked QUILL_AVX2 use
// the wider instructions, and they run only after the dispatcher has seen
// AVX2 with operating-system support; the rest of the library stays at the
// x86-64 baseline.
#include <immintrin.h>

#include <cstring>

#include "quill/simd/kernels.h"
#include "quill/simd/pixel_ops.h"
#include "quill/simd/vector_ops.h"

#define QUILL_AVX2 __attribute__((target("avx2")))

namespace quill::kernels {

namespace {

QUILL_AVX2 inline __m256i loadu256(const u8* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
QUILL_AVX2 inline void storeu256(u8* p, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

QUILL_AVX2 inline __m256i mul16x(__m256i a, __m256i b) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

QUILL_AVX2 inline __m256i lerp16x(__m256i d, __m256i s, __m256i alpha) {
  const __m256i diff = _mm256_sub_epi16(_mm256_max_epi16(s, d), _mm256_min_epi16(s, d));
  const __m256i m = mul16x(diff, alpha);
  const __m256i neg = _mm256_cmpgt_epi16(d, s);
  return _mm256_add_epi16(d, _mm256_sub_epi16(_mm256_xor_si256(m, neg), neg));
}

// Eight pixels toward s16 with alphas in the byte layout of the pixels
// (alpha8: one byte per channel). The unpacks work per 128-bit half, and so
// does the pack, which puts the pixels back in order.
QUILL_AVX2 inline __m256i lerp8px(__m256i d, __m256i s16, __m256i alpha8) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo =
      lerp16x(_mm256_unpacklo_epi8(d, zero), s16, _mm256_unpacklo_epi8(alpha8, zero));
  const __m256i hi =
      lerp16x(_mm256_unpackhi_epi8(d, zero), s16, _mm256_unpackhi_epi8(alpha8, zero));
  return _mm256_packus_epi16(lo, hi);
}

// Alphas mul(cover, a) of eight pixels, each byte repeated over its pixel.
QUILL_AVX2 inline __m256i alphas8(const u8* covers, __m256i a16) {
  std::int64_t c8;
  std::memcpy(&c8, covers, 8);
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3,  //
                                          4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 7, 7, 7, 7);
  const __m256i c = _mm256_shuffle_epi8(_mm256_set1_epi64x(c8), spread);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = mul16x(_mm256_unpacklo_epi8(c, zero), a16);
  const __m256i hi = mul16x(_mm256_unpackhi_epi8(c, zero), a16);
  return _mm256_packus_epi16(lo, hi);
}

}  // namespace

QUILL_AVX2 void fillRGBAAVX2(u8* dst, u8 r, u8 g, u8 b, u8 a, int count) {
  if (count <= 0) return;
  const std::int32_t word = pixelWord(r, g, b, a);
  const __m256i v = _mm256_set1_epi32(word);
  int i = 0;
  for (; i + 32 <= count; i += 32) {
    storeu256(dst + 4 * i, v);
    storeu256(dst + 4 * i + 32, v);
    storeu256(dst + 4 * i + 64, v);
    storeu256(dst + 4 * i + 96, v);
  }
  for (; i + 8 <= count; i += 8) storeu256(dst + 4 * i, v);
  for (; i < count; ++i) std::memcpy(dst + 4 * i, &word, 4);
}

QUILL_AVX2 void copyMask1U8AVX2(u8* dst, const u8* src, int count) {
  if (count <= 0 || dst == src) return;
  if (count > 128) {
    std::memmove(dst, src, static_cast<std::size_t>(count));
    return;
  }
  // All loads before the first store: overlapping arrays copy like memmove.
  __m256i v[4];
  const int blocks = count / 32, rest = count % 32;
  for (int k = 0; k < blocks; ++k) v[k] = loadu256(src + 32 * k);
  u8 tail[32];
  std::memcpy(tail, src + 32 * blocks, static_cast<std::size_t>(rest));
  for (int k = 0; k < blocks; ++k) storeu256(dst + 32 * k, v[k]);
  std::memcpy(dst + 32 * blocks, tail, static_cast<std::size_t>(rest));
}

QUILL_AVX2 void rgb24ToGrayU8AVX2(u8* dst, const u8* src, int count) {
  // Each half reads 16 bytes for its 12; the block's last read ends at byte
  // 28, which must stay inside the 3·count bytes of src.
  const long len = 3L * count;
  int blocks = len >= 28 ? static_cast<int>((len - 28) / 24 + 1) : 0;
  if (blocks > count / 8) blocks = count / 8;
  const __m256i rg = _mm256_setr_epi8(0, 1, 3, 4, 6, 7, 9, 10, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                      0, 1, 3, 4, 6, 7, 9, 10, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m256i gb = _mm256_setr_epi8(1, 2, 4, 5, 7, 8, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                      1, 2, 4, 5, 7, 8, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1);
  const __m256i wRG = _mm256_set1_epi16(static_cast<short>(77 | (51 << 8)));
  const __m256i wGB = _mm256_set1_epi16(static_cast<short>(99 | (29 << 8)));
  for (int k = 0; k < blocks; ++k) {
    const u8* s = src + 24 * k;
    const __m256i v = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 12)), 1);
    const __m256i sum = _mm256_add_epi16(_mm256_maddubs_epi16(_mm256_shuffle_epi8(v, rg), wRG),
                                         _mm256_maddubs_epi16(_mm256_shuffle_epi8(v, gb), wGB));
    const __m256i packed = _mm256_packus_epi16(_mm256_srli_epi16(sum, 8), sum);
    const int lo = _mm_cvtsi128_si32(_mm256_castsi256_si128(packed));
    const int hi = _mm_cvtsi128_si32(_mm256_extracti128_si256(packed, 1));
    std::memcpy(dst + 8 * k, &lo, 4);
    std::memcpy(dst + 8 * k + 4, &hi, 4);
  }
  const int done = 8 * blocks;
  rgb24ToGrayU8SSE41(dst + done, src + 3 * done, count - done);
}

QUILL_AVX2 void blendSolidHspanRGBAAVX2(u8* dst, const u8* covers, int count, u8 r, u8 g, u8 b,
                                        u8 a, bool premulSrc) {
  if (premulSrc) {
    blendSolidHspanRGBAGeneric(dst, covers, count, r, g, b, a, premulSrc);
    return;
  }
  const std::int32_t word = pixelWord(r, g, b, 255);
  const __m256i src = _mm256_set1_epi32(word);
  const __m256i s16 = _mm256_unpacklo_epi8(src, _mm256_setzero_si256());
  const __m256i a16 = _mm256_set1_epi16(a);
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t c8;
    std::memcpy(&c8, covers + i, 8);
    if (c8 == 0) continue;
    if (a == 255 && c8 == ~std::uint64_t{0}) {
      storeu256(dst + 4 * i, src);
      continue;
    }
    storeu256(dst + 4 * i, lerp8px(loadu256(dst + 4 * i), s16, alphas8(covers + i, a16)));
  }
  if (i + 4 <= count) {
    __m128i cLo, cHi;
    spreadCovers4(_mm_cvtsi32_si128(static_cast<int>(load32(covers + i))), cLo, cHi);
    const __m128i a128 = _mm_set1_epi16(a);
    u8* p = dst + 4 * i;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                     lerp4px(d, _mm256_castsi256_si128(s16), mul16(cLo, a128), mul16(cHi, a128)));
    i += 4;
  }
  for (; i < count; ++i) blendSolidPixel(dst + 4 * i, covers[i], r, g, b, a, false);
}

QUILL_AVX2 void blendHlineRGBAAVX2(u8* dst, u8 r, u8 g, u8 b, u8 a, u8 cover, int count,
                                   bool premulSrc) {
  if (premulSrc) {
    blendHlineRGBAGeneric(dst, r, g, b, a, cover, count, premulSrc);
    return;
  }
  const unsigned alpha = RGBA8Multiply(a, cover);
  if (alpha == 0) return;
  if (alpha == 255) {
    fillRGBAAVX2(dst, r, g, b, a, count);
    return;
  }
  const __m256i s16 =
      _mm256_unpacklo_epi8(_mm256_set1_epi32(pixelWord(r, g, b, 255)), _mm256_setzero_si256());
  const __m256i alpha8 = _mm256_set1_epi8(static_cast<char>(alpha));
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    storeu256(dst + 4 * i, lerp8px(loadu256(dst + 4 * i), s16, alpha8));
  }
  blendHlineStraightSSE41(dst + 4 * i, r, g, b, alpha, count - i);
}

}  // namespace quill::kernels
