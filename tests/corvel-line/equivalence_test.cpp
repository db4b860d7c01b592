// The product's delay against the plain reference model, bit for bit, for
// every instruction-set level this machine runs.
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "plugins/corvel-line/dsp/kernel.h"
#include "tests/corvel-line/harness.h"
#include "tests/corvel-line/reference_delay.h"

namespace corvelline::testing {
namespace {

using dsp::Level;

// Keeps the levels this machine can run, so that ForceLevel in SetUp is not asked for one it must
// refuse.
std::vector<Level> supportedLevels() {
  std::vector<Level> levels;
  for (Level l : {Level::Scalar, Level::SSE2, Level::AVX2, Level::FMA}) {
    if (dsp::Supported(l)) levels.push_back(l);
  }
  return levels;
}

class LevelTest : public ::testing::TestWithParam<Level> {
 protected:
  void SetUp() override { ASSERT_TRUE(dsp::ForceLevel(GetParam())); }
  // The forced level outlives the test object, so it is reset here; the Dispatch test expects the
  // active level to equal the detected one when it starts.
  void TearDown() override { dsp::ResetLevel(); }
};

// Test name suffixes must be unique and made of letters, digits and underscores, so the level
// names have to keep to that.
std::string levelName(const ::testing::TestParamInfo<Level>& info) {
  return dsp::LevelName(info.param);
}

// Index of the first sample whose bits differ, or -1.
int64_t firstDifference(const std::vector<float>& a, const std::vector<float>& b) {
  // Comparing bits tells 0.0 from -0.0 and lets a NaN equal itself. The loop runs over a's length,
  // so b must be at least as long.
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i]))
      return static_cast<int64_t>(i);
  }
  return -1;
}

// Draws all random choices of a run from one seeded generator. Adding, removing or reordering a
// draw changes everything after it for that seed, and since the standard does not fix the
// distributions' algorithms, a seed repeats a run only with the same standard library.
class Scenario {
 public:
  explicit Scenario(uint32_t seed) : rng_(seed) {}

  float sample() {
    // Four of the twenty outcomes are special values, 5 percent each; the other sixteen give
    // ordinary samples between -1 and 1.
    switch (pick(0, 19)) {
      case 0:
        return 0.0f;
      case 1:
        return -0.0f;
      case 2:  // denormal
        // A zero exponent with a mantissa of 1 to 0x7fffff is a denormal; the top bit adds the
        // sign in half the cases.
        return std::bit_cast<float>(static_cast<uint32_t>(pick(1, 0x7fffff)) |
                                    (pick(0, 1) ? 0x80000000u : 0u));
      case 3:
        return static_cast<float>(uniform() * 1e6);
      default:
        return static_cast<float>(uniform());
    }
  }

  double delayValue() {
    // The short lengths lie on and beside 4, 8 and 16, where four- and eight-float vector steps
    // begin and end; 441 is the default and 44100 the maximum.
    static const int kDelays[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 440, 441, 1000, 44100};
    switch (pick(0, 3)) {
      case 0:
        return pick(0, 44100) / 44100.0;
      case 1:  // between steps: rounds to the nearest
        return std::uniform_real_distribution<double>(0, 1)(rng_);
      default:
        return kDelays[pick(0, std::size(kDelays) - 1)] / 44100.0;
    }
  }

  double unitValue() {
    // The exact ends 0 and 1 get a sixth of the draws each, because a continuous draw would hardly
    // ever hit them.
    switch (pick(0, 5)) {
      case 0:
        return 0;
      case 1:
        return 1;
      default:
        return std::uniform_real_distribution<double>(0, 1)(rng_);
    }
  }

  int64_t blockSize() {
    switch (pick(0, 3)) {
      case 0:
        return pick(1, 16);
      case 1:
        return 4096;
      default:
        // The exponent is uniform, so each doubling of the size is equally likely: 1 to 2 frames
        // comes up as often as 2048 to 4096. The full 4096, the harness's default maximum, has its
        // own case above.
        return static_cast<int64_t>(std::exp2(std::uniform_real_distribution<double>(0, 12)(rng_)));
    }
  }

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  double uniform() { return std::uniform_real_distribution<double>(-1, 1)(rng_); }

 private:
  std::mt19937 rng_;
};

TEST_P(LevelTest, MatchesReferenceOverRandomRuns) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Scenario sc(seed);
    // Both sides live through all 80 blocks of a seed, so an error left in the delay lines can
    // still surface in a later block.
    Harness h;
    ReferenceDelay ref;
    for (int block = 0; block < 80; ++block) {
      // The first block sets the parameters; later ones change them a third of the time, so most
      // blocks continue with the old values. The braced list is evaluated left to right, in
      // ParamID order.
      if (block == 0 || sc.pick(0, 2) == 0) {
        ref.values = {sc.delayValue(), sc.unitValue(), sc.unitValue(), sc.unitValue(),
                      sc.unitValue()};
        h.setAll(ref.values);
      }
      const int64_t n = sc.blockSize();
      std::vector<float> in[2], outRef[2], out[2];
      for (int c = 0; c < 2; ++c) {
        in[c].resize(n);
        for (auto& s : in[c]) s = sc.sample();
        // Both outputs start at 7.0, so a frame that one side writes and the other skips shows up
        // as a difference.
        outRef[c].assign(n, 7.0f);
        out[c].assign(n, 7.0f);
      }
      // Channel layouts the processing path can hand over: none, mono,
      // stereo, a null channel, and in-place buffers.
      const int inCount = sc.pick(0, 2), outCount = sc.pick(0, 2);
      const bool inPlace = sc.pick(0, 3) == 0;
      // The processor works on copies, since in-place output overwrites its input while the
      // reference still needs the original samples.
      std::vector<float> work[2] = {in[0], in[1]};
      std::vector<float*> inPtrs, outPtrs;
      for (int c = 0; c < inCount; ++c) inPtrs.push_back(work[c].data());
      for (int c = 0; c < outCount; ++c)
        outPtrs.push_back(inPlace ? work[c].data() : out[c].data());
      // Only the first of two channels becomes null, which leaves the right input present without
      // the left.
      if (inCount == 2 && sc.pick(0, 5) == 0) inPtrs[0] = nullptr;
      const bool in0 = inCount > 0 && inPtrs[0], in1 = inCount > 1;

      h.run(inPtrs, outPtrs, n);
      ref.process(in0 ? in[0].data() : nullptr, in1 ? in[1].data() : nullptr,
                  outCount > 0 ? outRef[0].data() : nullptr,
                  outCount > 1 ? outRef[1].data() : nullptr, n);

      for (int c = 0; c < outCount; ++c) {
        const std::vector<float>& got = inPlace ? work[c] : out[c];
        const int64_t at = firstDifference(got, outRef[c]);
        // The streamed part is evaluated only on failure, so got[at] is not indexed with -1.
        ASSERT_EQ(at, -1) << "block " << block << " channel " << c << " n " << n << " delay "
                          << ref.delayLength() << ": got " << got[at] << " want " << outRef[c][at];
      }
    }
  }
}

// Infinities, NaNs and the largest finite values through every path (the
// one-cell loop, short and long lines, vector steps and the wrap frame): a
// NaN must stay a NaN (its payload is not part of the result) and every
// other sample must keep its bits.
TEST_P(LevelTest, NonFiniteSamplesMatchReference) {
  struct Case {
    const char* name;
    int delay;
    double feedback, invert;
  };
  const Case cases[] = {
      {"delay 0", 0, 0.5, 0},
      {"delay 3, full feedback kept", 3, 1, 1},
      {"delay 441", 441, 0.9, 0},
      {"delay 17, no feedback", 17, 0, 0},
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float big = std::numeric_limits<float>::max();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto same = [](float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b) ||
           (std::isnan(a) && std::isnan(b));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    ReferenceDelay ref;
    ref.values = {c.delay / 44100.0, c.feedback, c.invert, 0.25, 0.75};
    h.setAll(ref.values);
    int64_t frame = 0;
    // The lines carry over between these blocks, and frame keeps counting, so the special samples
    // do not restart with each block.
    for (int64_t n : {37, 512, 5, 1000}) {
      std::vector<float> l(n), r(n), outL(n), outR(n), refL(n), refR(n);
      for (int64_t i = 0; i < n; ++i, ++frame) {
        l[i] = static_cast<float>(std::sin(0.01 * static_cast<double>(frame)));
        r[i] = -l[i];
        // 211 leaves 3 when divided by 8, so each repeat of a special sample falls on a different
        // place within a group of eight frames.
        switch (frame % 211) {
          case 5:
            l[i] = inf;
            break;
          case 40:
            r[i] = -inf;
            break;
          case 90:
            l[i] = big;
            r[i] = -big;
            break;
          case 150:
            r[i] = nan;
            break;
          default:
            break;
        }
      }
      h.run(l, r, outL, outR);
      ref.process(l.data(), r.data(), refL.data(), refR.data(), n);
      for (int64_t i = 0; i < n; ++i) {
        // frame has already advanced by n here, so frame - n + i is the position in the whole run.
        ASSERT_TRUE(same(outL[i], refL[i]))
            << "left frame " << frame - n + i << ": got " << outL[i] << " want " << refL[i];
        ASSERT_TRUE(same(outR[i], refR[i]))
            << "right frame " << frame - n + i << ": got " << outR[i] << " want " << refR[i];
      }
    }
  }
}

// A host may leave flush-to-zero and denormals-are-zero switched on; the
// result must not depend on it, and the host's mode must come back.
TEST_P(LevelTest, IgnoresHostFlushToZeroMode) {
  Harness h;
  ReferenceDelay ref;
  ref.values = {9 / 44100.0, 0.999, 0, 0.37, 0.81};
  h.setAll(ref.values);
  std::vector<float> l(2000), r(2000), outL(2000), outR(2000), refL(2000), refR(2000);
  for (size_t i = 0; i < l.size(); ++i) {
    l[i] = std::bit_cast<float>(static_cast<uint32_t>(0x100 + i));  // denormals
    r[i] = i % 97 == 0 ? 1e-36f : 0.0f;
  }
  // The reference has to run before the mode is switched, or its denormals would be flushed as
  // well and the comparison would prove nothing.
  ref.process(l.data(), r.data(), refL.data(), refR.data(), 2000);

  // 0x8000 is the flush-to-zero bit of MXCSR and 0x0040 the denormals-are-zero bit.
  const unsigned hostMode = _mm_getcsr() | 0x8040;
  _mm_setcsr(hostMode);
  h.run(l, r, outL, outR);
  // Read directly after the run and compared whole below, so the sticky exception flags must come
  // back unchanged too, not just the two mode bits.
  const unsigned after = _mm_getcsr();
  _mm_setcsr(hostMode & ~0x8040u);

  EXPECT_EQ(after, hostMode);
  EXPECT_EQ(firstDifference(outL, refL), -1);
  EXPECT_EQ(firstDifference(outR, refR), -1);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTest, ::testing::ValuesIn(supportedLevels()), levelName);

TEST(Dispatch, ForcingIsLimitedToWhatTheMachineRuns) {
  EXPECT_TRUE(dsp::Supported(Level::Scalar));
  EXPECT_TRUE(dsp::Supported(Level::SSE2));  // the x86-64 baseline
  EXPECT_EQ(dsp::ActiveLevel(), dsp::DetectedLevel());
  for (Level l : {Level::Scalar, Level::SSE2, Level::AVX2, Level::FMA}) {
    // A refused level must return false; the active level is checked only where forcing succeeded.
    EXPECT_EQ(dsp::ForceLevel(l), dsp::Supported(l));
    if (dsp::Supported(l)) {
      EXPECT_EQ(dsp::ActiveLevel(), l);
    }
  }
  dsp::ResetLevel();
  EXPECT_EQ(dsp::ActiveLevel(), dsp::DetectedLevel());
  ::testing::Test::RecordProperty("detected_level", dsp::LevelName(dsp::DetectedLevel()));
}

}  // namespace
}  // namespace corvelline::testing
