// One set of RGBA8 row kernels, and the choice of the set every entry point
// in rgba_kernels.h uses.
//
// Pixels are 4 bytes in memory order R, G, B, A. Every set gives exactly the
// bytes of the "generic" set; the choice changes speed only. The set is
// chosen once, at the first use from any thread, from DetectFeatures.
// ForceSimdLevel is for tests and benchmarks: it switches every thread at
// its next kernel call and refuses a level this processor cannot run.
// Kernels never allocate or lock; picking the set is one atomic load.
#pragma once

#include <cstdint>

#include "quill/simd/features.h"

namespace quill {

// Kernel contracts: dst (and buf) hold count pixels, srcColors count pixels,
// covers count bytes; a covers pointer may be null where named "or null".
// The entry points in rgba_kernels.h check lengths; these do not.
struct implementation {
  const char* name;
  void (*fillRGBA)(std::uint8_t* dst, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                   std::uint8_t a, int count);
  // count bytes; overlapping arrays copy as if through a temporary.
  void (*copyMask1U8)(std::uint8_t* dst, const std::uint8_t* src, int count);
  // src holds 3·count bytes of R, G, B.
  void (*rgb24ToGrayU8)(std::uint8_t* dst, const std::uint8_t* src, int count);
  void (*blendSolidHspanRGBA)(std::uint8_t* dst, const std::uint8_t* covers, int count,
                              std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                              bool premulSrc);
  void (*blendHlineRGBA)(std::uint8_t* dst, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                         std::uint8_t a, std::uint8_t cover, int count, bool premulSrc);
  // covers or null (full coverage).
  void (*blendColorHspanRGBA)(std::uint8_t* dst, const std::uint8_t* srcColors,
                              const std::uint8_t* covers, int count, bool premulSrc);
  void (*premultiplyRGBA)(std::uint8_t* buf, int count);
  void (*demultiplyRGBA)(std::uint8_t* buf, int count);
  // Premultiplied destination, straight colour; covers or null.
  void (*compSrcOverHspanRGBA)(std::uint8_t* dst, const std::uint8_t* covers, std::uint8_t r,
                               std::uint8_t g, std::uint8_t b, std::uint8_t a, int count);
};

enum class SimdLevel : int { Generic = 0, SSE2 = 1, SSE41 = 2, AVX2 = 3 };

// "generic", "sse2", "sse41", "avx2": the name of the level's set.
const char* SimdLevelName(SimdLevel level);

// The set the features call for: ForceGeneric, then AVX2, then no SSE2,
// then SSSE3 with SSE4.1, else SSE2.
SimdLevel SelectLevel(const Features& f);
// SelectLevel(DetectFeatures()).
SimdLevel DetectedSimdLevel();
// Whether this processor runs every instruction of the level's set.
bool SimdLevelSupported(SimdLevel level);

// The set in use.
const implementation& currentImplementation();
SimdLevel ActiveSimdLevel();
// False (and no change) when the processor lacks the level.
bool ForceSimdLevel(SimdLevel level);
// Back to DetectedSimdLevel().
void ResetSimdLevel();

}  // namespace quill
