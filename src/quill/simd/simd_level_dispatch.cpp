/*
 * Turns processor feature bits into a level, the level into a constant table of kernel pointers,
 * and publishes that table's address through one atomic pointer. The detected level is computed
 * once and kept, while ForceSimdLevel and ResetSimdLevel swap the pointer at run time. Because the
 * tables never change, a caller sees the old set or the new one whole, and a reference taken
 * before a swap stays valid.
 */
#include <atomic>

#include "quill/simd/implementation.h"
#include "quill/simd/kernels.h"

namespace quill {

namespace {

using namespace kernels;

// Entries match the members of implementation by position, so a new kernel needs its entry at the
// same place in all four sets.
constexpr implementation genericSet = {
    "generic",
    fillRGBAGeneric,
    copyMask1U8Generic,
    rgb24ToGrayU8Generic,
    blendSolidHspanRGBAGeneric,
    blendHlineRGBAGeneric,
    blendColorHspanRGBAGeneric,
    premultiplyRGBAGeneric,
    demultiplyRGBAGeneric,
    compSrcOverHspanRGBAGeneric,
};

constexpr implementation sse2Set = {
    "sse2",
    fillRGBASSE2,
    copyMask1U8Generic,
    rgb24ToGrayU8Generic,
    blendSolidHspanRGBASSE2,
    blendHlineRGBASSE2,
    blendColorHspanRGBAGeneric,
    premultiplyRGBAGeneric,
    demultiplyRGBAGeneric,
    compSrcOverHspanRGBAGeneric,
};

// Reuses the SSE2 fill, so this level needs SSE2 as well as the newer bits.
constexpr implementation sse41Set = {
    "sse41",
    fillRGBASSE2,
    copyMask1U8SSE41,
    rgb24ToGrayU8SSE41,
    blendSolidHspanRGBASSE41,
    blendHlineRGBASSE41,
    blendColorHspanRGBASSE41,
    premultiplyRGBASSE41,
    demultiplyRGBAGeneric,
    compSrcOverHspanRGBASSE41,
};

constexpr implementation avx2Set = {
    "avx2",
    fillRGBAAVX2,
    copyMask1U8AVX2,
    rgb24ToGrayU8AVX2,
    blendSolidHspanRGBAAVX2,
    blendHlineRGBAAVX2,
    blendColorHspanRGBAAVX2,
    premultiplyRGBAAVX2,
    demultiplyRGBAGeneric,
    compSrcOverHspanRGBAAVX2,
};

const implementation& setFor(SimdLevel level) {
  switch (level) {
    case SimdLevel::SSE2:
      return sse2Set;
    case SimdLevel::SSE41:
      return sse41Set;
    case SimdLevel::AVX2:
      return avx2Set;
    case SimdLevel::Generic:
      break;
  }
  return genericSet;
}

// Filled on first use; every kernel call is then one load.
std::atomic<const implementation*>& active() {
  // Initialised by the first caller, with concurrent first calls held back by the language, so use
  // during static start-up works too.
  static std::atomic<const implementation*> set{&setFor(DetectedSimdLevel())};
  return set;
}

}  // namespace

const char* SimdLevelName(SimdLevel level) { return setFor(level).name; }

SimdLevel SelectLevel(const Features& f) {
  if (f.ForceGeneric) return SimdLevel::Generic;
  // The avx2 set also runs SSE4.1 code; a processor reporting AVX2 always
  // has it, but a hypervisor may mask feature bits one by one.
  if (f.HasAVX2 && f.HasSSSE3 && f.HasSSE41) return SimdLevel::AVX2;
  if (!f.HasSSE2) return SimdLevel::Generic;
  // With SSSE3 masked, a processor reporting SSE4.1 and AVX2 fails both tests and gets SSE2.
  if (f.HasSSSE3 && f.HasSSE41) return SimdLevel::SSE41;
  return SimdLevel::SSE2;
}

SimdLevel DetectedSimdLevel() {
  static const SimdLevel level = SelectLevel(DetectFeatures());
  return level;
}

// Asks for the features anew and does not test ForceGeneric, unlike SelectLevel.
bool SimdLevelSupported(SimdLevel level) {
  const Features f = DetectFeatures();
  switch (level) {
    case SimdLevel::Generic:
      return true;
    case SimdLevel::SSE2:
      return f.HasSSE2;
    case SimdLevel::SSE41:
      return f.HasSSE2 && f.HasSSSE3 && f.HasSSE41;
    case SimdLevel::AVX2:
      return f.HasAVX2 && f.HasSSSE3 && f.HasSSE41;
  }
  return false;
}

const implementation& currentImplementation() { return *active().load(std::memory_order_acquire); }

SimdLevel ActiveSimdLevel() {
  const implementation* set = active().load(std::memory_order_acquire);
  // Compares table addresses, which works because setFor returns a distinct object for each level.
  for (SimdLevel level : {SimdLevel::SSE2, SimdLevel::SSE41, SimdLevel::AVX2}) {
    if (set == &setFor(level)) return level;
  }
  return SimdLevel::Generic;
}

bool ForceSimdLevel(SimdLevel level) {
  // A refused level leaves the active set as it was.
  if (!SimdLevelSupported(level)) return false;
  active().store(&setFor(level), std::memory_order_release);
  return true;
}

void ResetSimdLevel() { active().store(&setFor(DetectedSimdLevel()), std::memory_order_release); }

}  // namespace quill
