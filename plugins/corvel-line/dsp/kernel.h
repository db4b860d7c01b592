// The delay lines' per-frame loop with run-time chosen instruction sets.
//
// Every level gives identical bits: per frame, line := float(line*f + x)
// and out := float(x*dry + next*wet), products and sums in double
// precision (the products are exact, so the FMA level's fused forms round
// the same way).
//
// Threads: Run may be called from any thread and never allocates or locks.
// ForceLevel is meant for tests and benchmarks; it takes effect at the next
// Run on every thread.
#pragma once

#include <cstdint>

namespace corvelline::dsp {

// Each level needs the ones below it; FMA is AVX2 with fused multiply-adds.
enum class Level : int { Scalar = 0, SSE2 = 1, AVX2 = 2, FMA = 3 };

const char* LevelName(Level level);

// The best level this machine runs (read once, at first use).
Level DetectedLevel();
bool Supported(Level level);
// The level Run uses now.
Level ActiveLevel();
// Selects a level for every later Run; false (and no change) when the
// machine lacks it.
bool ForceLevel(Level level);
// Back to DetectedLevel().
void ResetLevel();

// Gains of one block; each is a single-precision value held in a double.
struct Coeffs {
  double feedback = 0;
  double dry = 0;
  double wet = 0;
};

// Both channels: n frames through lines of `len` cells (len >= 1) from the
// shared position pos (0 <= pos < len). A null `in` channel feeds zeros; a
// null `out` channel writes nothing but its line still advances. Returns
// the new position.
struct Channels {
  float* lines[2] = {nullptr, nullptr};
  const float* in[2] = {nullptr, nullptr};
  float* out[2] = {nullptr, nullptr};
};
int64_t Run(const Channels& ch, int64_t len, int64_t pos, int64_t n, const Coeffs& k);

}  // namespace corvelline::dsp
