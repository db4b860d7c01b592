/*
 * Checks the choice of a SIMD level in three steps: what detection reports, which level a set of
 * features leads to, and how forcing a level changes the active one. The first step needs an
 * x86-64 processor and compares with the compiler's builtins. The second feeds made-up feature
 * sets to the selection, so it does not depend on the machine. The third changes state shared by
 * the process and resets it at the end.
 */
#include <gtest/gtest.h>

#include "quill/simd/features.h"
#include "quill/simd/implementation.h"

namespace quill {
namespace {

TEST(SimdDetect, AgreesWithTheCompilersOwnQuery) {
  __builtin_cpu_init();
  const Features f = DetectFeatures();
  EXPECT_STREQ(f.Architecture, "amd64");
  EXPECT_TRUE(f.HasSSE);
  // The builtin returns some nonzero int for a supported feature, not necessarily 1, hence the
  // comparison with 0 before matching a bool.
  EXPECT_EQ(f.HasSSE2, __builtin_cpu_supports("sse2") != 0);
  EXPECT_EQ(f.HasSSE3, __builtin_cpu_supports("sse3") != 0);
  EXPECT_EQ(f.HasSSSE3, __builtin_cpu_supports("ssse3") != 0);
  EXPECT_EQ(f.HasSSE41, __builtin_cpu_supports("sse4.1") != 0);
  EXPECT_EQ(f.HasAVX, __builtin_cpu_supports("avx") != 0);
  EXPECT_EQ(f.HasAVX2, __builtin_cpu_supports("avx2") != 0);
  EXPECT_EQ(f.HasAVX512, __builtin_cpu_supports("avx512f") != 0);
  EXPECT_FALSE(f.HasNEON);
  EXPECT_FALSE(f.ForceGeneric);
}

TEST(SimdSelect, FollowsTheOrderOfTests) {
  struct Case {
    const char* name;
    Features f;
    SimdLevel want;
  };
  Features all;
  all.HasSSE = all.HasSSE2 = all.HasSSE3 = all.HasSSSE3 = all.HasSSE41 = true;
  all.HasAVX = all.HasAVX2 = true;
  Features forced = all;
  forced.ForceGeneric = true;
  Features noAvx2 = all;
  noAvx2.HasAVX2 = false;
  Features noSse41 = noAvx2;
  noSse41.HasSSE41 = false;
  // SSE4.1 is still set here, yet the expected level is SSE2: the SSE41 level needs SSSE3 as well.
  Features noSsse3 = noAvx2;
  noSsse3.HasSSSE3 = false;
  Features nothing;
  // AVX2 alone is not enough either. Without SSE4.1 the choice falls past both upper levels to
  // SSE2.
  Features avx2Masked = all;
  avx2Masked.HasSSE41 = false;
  const Case cases[] = {
      {"forced generic", forced, SimdLevel::Generic},
      {"everything", all, SimdLevel::AVX2},
      {"no AVX2", noAvx2, SimdLevel::SSE41},
      {"no SSE4.1", noSse41, SimdLevel::SSE2},
      {"no SSSE3", noSsse3, SimdLevel::SSE2},
      {"nothing", nothing, SimdLevel::Generic},
      {"AVX2 without SSE4.1", avx2Masked, SimdLevel::SSE2},
  };
  for (const Case& c : cases) EXPECT_EQ(SelectLevel(c.f), c.want) << c.name;
}

TEST(SimdForce, SwitchesTheSetAndRefusesWhatTheProcessorLacks) {
  for (SimdLevel level : {SimdLevel::Generic, SimdLevel::SSE2, SimdLevel::SSE41, SimdLevel::AVX2}) {
    const bool supported = SimdLevelSupported(level);
    // Read before forcing, because a refused level must leave the active one as it was.
    const SimdLevel before = ActiveSimdLevel();
    EXPECT_EQ(ForceSimdLevel(level), supported) << SimdLevelName(level);
    EXPECT_EQ(ActiveSimdLevel(), supported ? level : before) << SimdLevelName(level);
    if (supported) {
      EXPECT_STREQ(currentImplementation().name, SimdLevelName(level));
    }
  }
  ResetSimdLevel();
  EXPECT_EQ(ActiveSimdLevel(), DetectedSimdLevel());
  EXPECT_TRUE(SimdLevelSupported(DetectedSimdLevel()));
}

}  // namespace
}  // namespace quill
