// Runs inside a row of coverage bytes, and the four-pixel step of an opaque
// colour over opaque pixels.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace quill {

// The number of bytes equal to 255 at the start of covers[0..len).
int FullCoverageRun(const std::uint8_t* covers, int len);

namespace coverage_detail {

// Pixels p16 (16-bit lanes, two pixels) moved toward q by alpha (the cover
// in each pixel's four lanes): p + (((t >> 8) + t) >> 8) with
// t = (q − p)·alpha + 128 − (q < p), as RGBA8Lerp.
inline __m128i lerpLanes(__m128i p16, __m128i q, __m128i alpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i d = _mm_sub_epi16(q, p16);
  // 128, less one where the colour lies below the pixel.
  const __m128i k = _mm_add_epi16(_mm_set1_epi16(128), _mm_cmpgt_epi16(zero, d));
  // t per channel in 32 bits, from (d, 1)·(alpha, k).
  const __m128i ones = _mm_set1_epi16(1);
  const __m128i tLo = _mm_madd_epi16(_mm_unpacklo_epi16(d, ones), _mm_unpacklo_epi16(alpha, k));
  const __m128i tHi = _mm_madd_epi16(_mm_unpackhi_epi16(d, ones), _mm_unpackhi_epi16(alpha, k));
  const __m128i oLo = _mm_srai_epi32(_mm_add_epi32(_mm_srai_epi32(tLo, 8), tLo), 8);
  const __m128i oHi = _mm_srai_epi32(_mm_add_epi32(_mm_srai_epi32(tHi, 8), tHi), 8);
  return _mm_add_epi16(p16, _mm_packs_epi32(oLo, oHi));
}

}  // namespace coverage_detail

// Four RGBA pixels at p, each colour channel moved to (r, g, b) as
// RGBA8Lerp(channel, colour, covers[i]) does (alpha 0 leaves the pixel, 255
// writes the colour), alpha left: what an opaque colour blends to over an
// opaque pixel. False, and nothing written, unless all four are opaque.
// SSE2 is the x86-64 baseline.
inline bool LerpOpaqueQuad(std::uint8_t* p, const std::uint8_t* covers, std::uint8_t r,
                           std::uint8_t g, std::uint8_t b) {
  const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i full = _mm_set1_epi8(static_cast<char>(0xFF));
  if ((_mm_movemask_epi8(_mm_cmpeq_epi8(px, full)) & 0x8888) != 0x8888) return false;
  const __m128i zero = _mm_setzero_si128();
  // Colour with alpha 255: the alpha lanes' difference is 0, so alpha stays.
  const __m128i q = _mm_setr_epi16(r, g, b, 255, r, g, b, 255);
  std::uint32_t cov4;
  std::memcpy(&cov4, covers, 4);
  // Each cover in its pixel's four 16-bit lanes.
  __m128i a = _mm_cvtsi32_si128(static_cast<int>(cov4));
  a = _mm_unpacklo_epi8(a, a);
  a = _mm_unpacklo_epi8(a, zero);                // c0 c0 c1 c1 c2 c2 c3 c3
  const __m128i a01 = _mm_unpacklo_epi16(a, a);  // c0 ×4, c1 ×4
  const __m128i a23 = _mm_unpackhi_epi16(a, a);  // c2 ×4, c3 ×4
  const __m128i lo = coverage_detail::lerpLanes(_mm_unpacklo_epi8(px, zero), q, a01);
  const __m128i hi = coverage_detail::lerpLanes(_mm_unpackhi_epi8(px, zero), q, a23);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
  return true;
}

// LerpOpaqueQuad for the one pixel at p (which must be opaque): the same
// lane arithmetic on its four channels only.
inline void LerpOpaquePixel(std::uint8_t* p, unsigned cover, std::uint8_t r, std::uint8_t g,
                            std::uint8_t b) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  const __m128i zero = _mm_setzero_si128();
  const __m128i px = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), zero);
  const __m128i q = _mm_setr_epi16(r, g, b, 255, 0, 0, 0, 0);
  const __m128i d = _mm_sub_epi16(q, px);
  const __m128i k = _mm_add_epi16(_mm_set1_epi16(128), _mm_cmpgt_epi16(zero, d));
  const __m128i alpha = _mm_set1_epi16(static_cast<short>(cover));
  const __m128i t =
      _mm_madd_epi16(_mm_unpacklo_epi16(d, _mm_set1_epi16(1)), _mm_unpacklo_epi16(alpha, k));
  const __m128i o = _mm_srai_epi32(_mm_add_epi32(_mm_srai_epi32(t, 8), t), 8);
  const __m128i out = _mm_add_epi16(px, _mm_packs_epi32(o, zero));
  v = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, zero)));
  std::memcpy(p, &v, 4);
}

}  // namespace quill
