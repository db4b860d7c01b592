#include "quill/simd/features.h"

#include <cpuid.h>

#include <cstdint>

namespace quill {

namespace {

// XCR0 through XGETBV; only valid once CPUID reports OSXSAVE.
std::uint64_t readXCR0() {
  std::uint32_t lo = 0, hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
  return (static_cast<std::uint64_t>(hi) << 32) | lo;
}

Features query() {
  Features f;
  f.Architecture = "amd64";
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d)) return f;
  f.HasSSE = (d & bit_SSE) != 0;
  f.HasSSE2 = (d & bit_SSE2) != 0;
  f.HasSSE3 = (c & bit_SSE3) != 0;
  f.HasSSSE3 = (c & bit_SSSE3) != 0;
  f.HasSSE41 = (c & bit_SSE4_1) != 0;
  // The processor may have AVX while the kernel does not save the upper
  // register halves; using them then corrupts other threads' state.
  const bool osxsave = (c & bit_OSXSAVE) != 0;
  const std::uint64_t xcr0 = osxsave ? readXCR0() : 0;
  const bool osYmm = (xcr0 & 0x6) == 0x6;    // SSE and AVX state
  const bool osZmm = (xcr0 & 0xE6) == 0xE6;  // plus opmask and ZMM state
  f.HasAVX = osYmm && (c & bit_AVX) != 0;
  unsigned maxLeaf = __get_cpuid_max(0, nullptr);
  if (maxLeaf >= 7) {
    unsigned a7 = 0, b7 = 0, c7 = 0, d7 = 0;
    __cpuid_count(7, 0, a7, b7, c7, d7);
    f.HasAVX2 = f.HasAVX && (b7 & bit_AVX2) != 0;
    f.HasAVX512 = f.HasAVX2 && osZmm && (b7 & bit_AVX512F) != 0;
  }
  return f;
}

}  // namespace

Features DetectFeatures() {
  static const Features detected = query();
  return detected;
}

}  // namespace quill
