// 256-bit lanes for the kernel bodies of lane_kernels.inc: eight pixels per
// register, the operations of Lanes128 on each 128-bit half. Every function
// carries the AVX2 target and runs only after the dispatcher has seen AVX2
// with operating-system support; the rest of the library stays at the
// x86-64 baseline.
//
// The unpacks and the pack work per half, so unpackLo8 holds pixels 0, 1, 4
// and 5, unpackHi8 pixels 2, 3, 6 and 7, and the pack puts them back in
// order.
#pragma once

#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "quill/simd/lanes_sse.h"

#define QUILL_AVX2 __attribute__((target("avx2")))

namespace quill::kernels {

struct Lanes256 {
  using reg = __m256i;
  using coverBits = std::uint64_t;
  static constexpr int kPixels = 8;
  static constexpr int kBytes = 32;
  // The lanes a row's last four pixels take.
  using Half = Lanes128;

  QUILL_AVX2 static reg load(const std::uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const reg*>(p));
  }
  QUILL_AVX2 static void store(std::uint8_t* p, reg v) {
    _mm256_storeu_si256(reinterpret_cast<reg*>(p), v);
  }
  QUILL_AVX2 static reg zero() { return _mm256_setzero_si256(); }
  QUILL_AVX2 static reg splat32(std::int32_t v) { return _mm256_set1_epi32(v); }
  QUILL_AVX2 static reg splat16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  QUILL_AVX2 static reg everyLane(__m128i v) { return _mm256_broadcastsi128_si256(v); }
  QUILL_AVX2 static reg add16(reg a, reg b) { return _mm256_add_epi16(a, b); }
  QUILL_AVX2 static reg sub16(reg a, reg b) { return _mm256_sub_epi16(a, b); }
  QUILL_AVX2 static reg mullo16(reg a, reg b) { return _mm256_mullo_epi16(a, b); }
  QUILL_AVX2 static reg shr16by8(reg a) { return _mm256_srli_epi16(a, 8); }
  QUILL_AVX2 static reg max16(reg a, reg b) { return _mm256_max_epi16(a, b); }
  QUILL_AVX2 static reg min16(reg a, reg b) { return _mm256_min_epi16(a, b); }
  QUILL_AVX2 static reg greater16(reg a, reg b) { return _mm256_cmpgt_epi16(a, b); }
  QUILL_AVX2 static reg xorBits(reg a, reg b) { return _mm256_xor_si256(a, b); }
  QUILL_AVX2 static reg orBits(reg a, reg b) { return _mm256_or_si256(a, b); }
  QUILL_AVX2 static reg unpackLo8(reg a, reg b) { return _mm256_unpacklo_epi8(a, b); }
  QUILL_AVX2 static reg unpackHi8(reg a, reg b) { return _mm256_unpackhi_epi8(a, b); }
  QUILL_AVX2 static reg packUnsigned16(reg a, reg b) { return _mm256_packus_epi16(a, b); }
  QUILL_AVX2 static reg pixel16(int r, int g, int b, int a) {
    return everyLane(Lanes128::pixel16(r, g, b, a));
  }
  QUILL_AVX2 static coverBits loadCovers(const std::uint8_t* covers) {
    std::uint64_t c;
    std::memcpy(&c, covers, 8);
    return c;
  }
  static constexpr coverBits kAllCovered = ~std::uint64_t{0};

  QUILL_AVX2 static reg shuffle8(reg v, reg m) { return _mm256_shuffle_epi8(v, m); }
  QUILL_AVX2 static reg blend8(reg a, reg b, reg mask) { return _mm256_blendv_epi8(a, b, mask); }
  QUILL_AVX2 static reg multiplyAddBytes(reg a, reg b) { return _mm256_maddubs_epi16(a, b); }

  QUILL_AVX2 static void spreadCovers(coverBits c, reg& lo, reg& hi) {
    const reg v = _mm256_set1_epi64x(static_cast<long long>(c));
    lo = _mm256_shuffle_epi8(
        v, _mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1, 4, -1, 4, -1, 4,
                            -1, 4, -1, 5, -1, 5, -1, 5, -1, 5, -1));
    hi = _mm256_shuffle_epi8(
        v, _mm256_setr_epi8(2, -1, 2, -1, 2, -1, 2, -1, 3, -1, 3, -1, 3, -1, 3, -1, 6, -1, 6, -1, 6,
                            -1, 6, -1, 7, -1, 7, -1, 7, -1, 7, -1));
  }

  // Twelve bytes of four RGB pixels in the low bytes of each half; reads 28.
  QUILL_AVX2 static reg loadRgb(const std::uint8_t* p) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(Lanes128::load(p)),
                                   Lanes128::load(p + 12), 1);
  }
  QUILL_AVX2 static void storeGray(std::uint8_t* dst, reg packed) {
    const int lo = _mm_cvtsi128_si32(_mm256_castsi256_si128(packed));
    const int hi = _mm_cvtsi128_si32(_mm256_extracti128_si256(packed, 1));
    std::memcpy(dst, &lo, 4);
    std::memcpy(dst + 4, &hi, 4);
  }
};

}  // namespace quill::kernels
