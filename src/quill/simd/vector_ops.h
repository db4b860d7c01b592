// 16-bit lane arithmetic for the SSE4.1 kernels (and the AVX2 set's
// 128-bit steps). Every helper here carries the SSE4.1 target, so only
// functions that run after the dispatcher has seen SSE4.1 may call them.
//
// A pixel widened to 16-bit lanes is (R, G, B, A); two pixels fill one
// register. lerp16 gives exactly RGBA8Lerp: with u = |S − D|·α + 128 and
// m = (u + (u >> 8)) >> 8 the result is D + m where S ≥ D, else D − m.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <cstring>

#define QUILL_SSE41 __attribute__((target("sse4.1")))

namespace quill::kernels {

QUILL_SSE41 inline __m128i bias128W() { return _mm_set1_epi16(128); }

// (t + (t >> 8)) >> 8 with t = a·b + 128, per 16-bit lane; a, b ≤ 255.
QUILL_SSE41 inline __m128i mul16(__m128i a, __m128i b) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), bias128W());
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

QUILL_SSE41 inline __m128i lerp16(__m128i d, __m128i s, __m128i alpha) {
  const __m128i diff = _mm_sub_epi16(_mm_max_epi16(s, d), _mm_min_epi16(s, d));
  const __m128i m = mul16(diff, alpha);
  const __m128i neg = _mm_cmpgt_epi16(d, s);
  return _mm_add_epi16(d, _mm_sub_epi16(_mm_xor_si128(m, neg), neg));
}

// Four pixels (16 bytes) blended toward s16 (one pixel repeated, alpha lane
// 255) with per-lane alphas lo (pixels 0, 1) and hi (pixels 2, 3).
QUILL_SSE41 inline __m128i lerp4px(__m128i d, __m128i s16, __m128i alphaLo, __m128i alphaHi) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = lerp16(_mm_unpacklo_epi8(d, zero), s16, alphaLo);
  const __m128i hi = lerp16(_mm_unpackhi_epi8(d, zero), s16, alphaHi);
  return _mm_packus_epi16(lo, hi);
}

// Bytes 0..3 of v, each repeated over one pixel's four 16-bit lanes: pixels
// 0 and 1 in lo, 2 and 3 in hi.
QUILL_SSE41 inline void spreadCovers4(__m128i v, __m128i& lo, __m128i& hi) {
  const __m128i mLo = _mm_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1);
  const __m128i mHi = _mm_setr_epi8(2, -1, 2, -1, 2, -1, 2, -1, 3, -1, 3, -1, 3, -1, 3, -1);
  lo = _mm_shuffle_epi8(v, mLo);
  hi = _mm_shuffle_epi8(v, mHi);
}

// Each pixel's alpha byte repeated over its four 16-bit lanes.
QUILL_SSE41 inline void spreadAlphas4(__m128i px, __m128i& lo, __m128i& hi) {
  const __m128i mLo = _mm_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
  const __m128i mHi = _mm_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
  lo = _mm_shuffle_epi8(px, mLo);
  hi = _mm_shuffle_epi8(px, mHi);
}

inline std::int32_t pixelWord(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  const std::uint8_t px[4] = {r, g, b, a};
  std::int32_t w;
  std::memcpy(&w, px, 4);
  return w;
}

inline std::uint32_t load32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace quill::kernels
