#include <cpuid.h>

#include <atomic>

#include "plugins/corvel-line/dsp/frame.h"

namespace corvelline::dsp {

namespace {

using LevelFn = int64_t (*)(const Channels&, int64_t, int64_t, int64_t, const Coeffs&);

// FMA instructions work on the AVX registers: the processor must have them
// and the operating system must save them (OSXSAVE, and XCR0 with the SSE
// and AVX state bits).
bool fmaUsable() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
  if ((ecx & bit_FMA) == 0 || (ecx & bit_AVX) == 0 || (ecx & bit_OSXSAVE) == 0) return false;
  unsigned xcr0 = 0, high = 0;
  asm volatile("xgetbv" : "=a"(xcr0), "=d"(high) : "c"(0));
  return (xcr0 & 0x6) == 0x6;
}

Level detect() {
  __builtin_cpu_init();
  // Also reports whether the operating system saves the AVX registers.
  if (__builtin_cpu_supports("avx2")) return fmaUsable() ? Level::FMA : Level::AVX2;
  return Level::SSE2;
}

LevelFn fnFor(Level level) {
  switch (level) {
    case Level::FMA:
      return detail::runFMA;
    case Level::AVX2:
      return detail::runAVX2;
    case Level::SSE2:
      return detail::runSSE2;
    case Level::Scalar:
      break;
  }
  return detail::runScalar;
}

struct Dispatch {
  Level detected = Level::Scalar;
  std::atomic<LevelFn> fn{detail::runScalar};
};

Dispatch& dispatch() {
  static Dispatch d;
  return d;
}

// Decided once while the library loads, so the audio thread only ever loads
// a pointer.
[[maybe_unused]] const bool detectedAtLoad = [] {
  Dispatch& d = dispatch();
  d.detected = detect();
  d.fn.store(fnFor(d.detected));
  return true;
}();

}  // namespace

const char* LevelName(Level level) {
  switch (level) {
    case Level::Scalar:
      return "scalar";
    case Level::SSE2:
      return "sse2";
    case Level::AVX2:
      return "avx2";
    case Level::FMA:
      return "fma";
  }
  return "unknown";
}

Level DetectedLevel() { return dispatch().detected; }

bool Supported(Level level) {
  return static_cast<int>(level) >= 0 &&
         static_cast<int>(level) <= static_cast<int>(DetectedLevel());
}

Level ActiveLevel() {
  const LevelFn fn = dispatch().fn.load(std::memory_order_acquire);
  for (Level level : {Level::FMA, Level::AVX2, Level::SSE2}) {
    if (fn == fnFor(level)) return level;
  }
  return Level::Scalar;
}

bool ForceLevel(Level level) {
  if (!Supported(level)) return false;
  dispatch().fn.store(fnFor(level));
  return true;
}

void ResetLevel() { ForceLevel(DetectedLevel()); }

int64_t Run(const Channels& ch, int64_t len, int64_t pos, int64_t n, const Coeffs& k) {
  return dispatch().fn.load(std::memory_order_acquire)(ch, len, pos, n, k);
}

}  // namespace corvelline::dsp
