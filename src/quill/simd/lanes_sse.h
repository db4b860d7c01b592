// 128-bit lanes for the kernel bodies of lane_kernels.inc: four pixels per
// register. The plain operations are SSE2, the x86-64 baseline, and carry no
// target; those marked QUILL_SSE41 (SSSE3 shuffles, SSE4.1 blends) run only
// in functions the dispatcher calls after it has seen SSE4.1.
//
// A pixel widened to 16-bit lanes is (R, G, B, A): unpackLo8 of a register
// holds pixels 0 and 1, unpackHi8 pixels 2 and 3.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <cstring>

#define QUILL_SSE41 __attribute__((target("sse4.1")))

namespace quill::kernels {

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

struct Lanes128 {
  using reg = __m128i;
  // The covers of one register's pixels, as one integer.
  using coverBits = std::uint32_t;
  static constexpr int kPixels = 4;
  static constexpr int kBytes = 16;

  static reg load(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const reg*>(p));
  }
  static void store(std::uint8_t* p, reg v) { _mm_storeu_si128(reinterpret_cast<reg*>(p), v); }
  static reg zero() { return _mm_setzero_si128(); }
  static reg splat32(std::int32_t v) { return _mm_set1_epi32(v); }
  static reg splat16(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
  // The same 16 bytes in every 128-bit lane.
  static reg everyLane(__m128i v) { return v; }
  static reg add16(reg a, reg b) { return _mm_add_epi16(a, b); }
  static reg sub16(reg a, reg b) { return _mm_sub_epi16(a, b); }
  static reg mullo16(reg a, reg b) { return _mm_mullo_epi16(a, b); }
  static reg shr16by8(reg a) { return _mm_srli_epi16(a, 8); }
  static reg max16(reg a, reg b) { return _mm_max_epi16(a, b); }
  static reg min16(reg a, reg b) { return _mm_min_epi16(a, b); }
  static reg greater16(reg a, reg b) { return _mm_cmpgt_epi16(a, b); }
  static reg xorBits(reg a, reg b) { return _mm_xor_si128(a, b); }
  static reg orBits(reg a, reg b) { return _mm_or_si128(a, b); }
  static reg unpackLo8(reg a, reg b) { return _mm_unpacklo_epi8(a, b); }
  static reg unpackHi8(reg a, reg b) { return _mm_unpackhi_epi8(a, b); }
  static reg packUnsigned16(reg a, reg b) { return _mm_packus_epi16(a, b); }
  // Two pixels (r, g, b, a) in 16-bit lanes.
  static reg pixel16(int r, int g, int b, int a) {
    return _mm_setr_epi16(static_cast<short>(r), static_cast<short>(g), static_cast<short>(b),
                          static_cast<short>(a), static_cast<short>(r), static_cast<short>(g),
                          static_cast<short>(b), static_cast<short>(a));
  }
  static coverBits loadCovers(const std::uint8_t* covers) { return load32(covers); }
  static constexpr coverBits kAllCovered = 0xFFFFFFFFu;

  QUILL_SSE41 static reg shuffle8(reg v, reg m) { return _mm_shuffle_epi8(v, m); }
  QUILL_SSE41 static reg blend8(reg a, reg b, reg mask) { return _mm_blendv_epi8(a, b, mask); }
  QUILL_SSE41 static reg multiplyAddBytes(reg a, reg b) { return _mm_maddubs_epi16(a, b); }

  // Each cover byte repeated over its pixel's four 16-bit lanes, in the
  // layout of unpackLo8 (lo) and unpackHi8 (hi).
  QUILL_SSE41 static void spreadCovers(coverBits c, reg& lo, reg& hi) {
    const reg v = _mm_cvtsi32_si128(static_cast<int>(c));
    lo = _mm_shuffle_epi8(v, _mm_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1));
    hi = _mm_shuffle_epi8(v, _mm_setr_epi8(2, -1, 2, -1, 2, -1, 2, -1, 3, -1, 3, -1, 3, -1, 3, -1));
  }

  // Twelve bytes of four RGB pixels in the low bytes; reads 16.
  static reg loadRgb(const std::uint8_t* p) { return load(p); }
  // Gray bytes 0..3 of a packed register to dst.
  QUILL_SSE41 static void storeGray(std::uint8_t* dst, reg packed) {
    const int gray = _mm_cvtsi128_si32(packed);
    std::memcpy(dst, &gray, 4);
  }
};

}  // namespace quill::kernels
