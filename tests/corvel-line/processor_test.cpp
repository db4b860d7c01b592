/*
 * Checks the delay processor through a Harness: its parameters, buses, sample-exact output, tail
 * length and texts. Most audio tests send in a single impulse and list the frames where it comes
 * out. The expected frames follow from a line of delay + 1 cells: an impulse at frame i is heard
 * at i + delay and then returns every delay + 1 frames, scaled by the feedback factor. The lines
 * keep their contents from one run to the next, so tests that use several blocks depend on the
 * order of their calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/bus/configuration.h"
#include "framework/param/builder.h"
#include "framework/param/registry.h"
#include "tests/corvel-line/harness.h"

namespace corvelline::testing {
namespace {

TEST(DelayParameters, MatchTheirDefinitions) {
  struct Row {
    uint32_t id;
    const char* name;
    const char* shortName;
    const char* unit;
    double max;
    int32_t steps;
    // Normalized, unlike max: the first row's 0.01 stands for 0.01 * 44100 = 441 samples, the text
    // beside it.
    double defaultValue;
    const char* defaultText;
  };
  const Row rows[] = {
      {0, "Delay Length", "Length", "Samples", 44100, 44100, 0.01, "441"},
      {1, "Feedback", "FB", "%", 100, 0, 0, "0.00"},
      {2, "Invert Feedback", "Invert", "", 1, 1, 0, "Off"},
      {3, "Dry Mix", "Dry Mix", "%", 100, 0, 0, "0.00"},
      {4, "Wet Mix", "Wet Mix", "%", 100, 0, 1, "100.00"},
  };
  Harness h;
  param::Registry& reg = *h.proc().GetParameters();
  ASSERT_EQ(reg.Count(), 5);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The id doubles as the index, so this also fixes the registration order of the parameters.
    const param::Parameter* p = reg.GetByIndex(static_cast<int32_t>(row.id));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ID, row.id);
    EXPECT_EQ(p->Name, row.name);
    EXPECT_EQ(p->ShortName, row.shortName);
    EXPECT_EQ(p->Unit, row.unit);
    EXPECT_EQ(p->Min, 0);
    EXPECT_EQ(p->Max, row.max);
    EXPECT_EQ(p->StepCount, row.steps);
    EXPECT_EQ(p->DefaultValue, row.defaultValue);
    EXPECT_EQ(p->GetNormalized(), row.defaultValue);
    // An exact comparison: an extra flag would fail as well as a missing one.
    EXPECT_EQ(p->Flags, param::kCanAutomate);
    EXPECT_EQ(p->UnitID, 0);
    EXPECT_EQ(p->FormatValue(p->DefaultValue), row.defaultText);
  }
  EXPECT_EQ(reg.Get(1)->FormatValue(0.5), "50.00");
  EXPECT_EQ(h.proc().GetLatencySamples(), 0);
}

TEST(DelayBuses, AreStereoInputAndOutput) {
  Harness h;
  bus::Configuration& buses = *h.proc().GetBuses();
  ASSERT_EQ(buses.AudioBuses().size(), 2u);
  EXPECT_TRUE(buses.EventBuses().empty());
  struct Want {
    bus::Direction dir;
    const char* name;
  };
  for (Want w : {Want{bus::Direction::Input, "Input"}, Want{bus::Direction::Output, "Output"}}) {
    ASSERT_EQ(buses.GetBusCount(bus::MediaType::Audio, w.dir), 1);
    auto info = buses.GetBusInfo(bus::MediaType::Audio, w.dir, 0);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->Name, w.name);
    EXPECT_EQ(info->ChannelCount, 2);
    EXPECT_EQ(info->BusType, bus::Type::Main);
    EXPECT_TRUE(info->Active());
  }
}

// Frames of `out` that are not zero, with their values.
std::vector<std::pair<int, float>> nonZero(const std::vector<float>& out) {
  std::vector<std::pair<int, float>> hits;
  for (size_t i = 0; i < out.size(); ++i) {
    // Negative zero compares equal to zero, so it is not listed as a hit.
    if (out[i] != 0) hits.emplace_back(static_cast<int>(i), out[i]);
  }
  return hits;
}

TEST(DelayProcess, DefaultsDelayByExactly441AcrossActivation) {
  Harness h;
  // Blocks of 300 frames are shorter than the delay, so the echo of frame 0 has to survive into
  // the second block: 441 is its frame 141. The right impulse at 5 comes out at 446.
  std::vector<float> l(300, 0.0f), r(300, 0.0f), outL(300), outR(300);
  l[0] = 1.0f;
  r[5] = -0.5f;
  std::vector<std::pair<int, float>> left, right;
  for (int block = 0; block < 4; ++block) {
    h.run(l, r, outL, outR);
    for (auto [i, v] : nonZero(outL)) left.emplace_back(block * 300 + i, v);
    for (auto [i, v] : nonZero(outR)) right.emplace_back(block * 300 + i, v);
    // The impulses belong to the first block only; left in place, they would be sent again in each
    // later one.
    l[0] = r[5] = 0.0f;
    // Activation does not clear the lines.
    ASSERT_FALSE(h.proc().SetActive(false));
    ASSERT_FALSE(h.proc().SetActive(true));
  }
  EXPECT_EQ(left, (std::vector<std::pair<int, float>>{{441, 1.0f}}));
  EXPECT_EQ(right, (std::vector<std::pair<int, float>>{{446, -0.5f}}));
  // With no feedback the tail is just the delay itself.
  EXPECT_EQ(h.proc().GetTailSamples(), 441);
}

TEST(DelayProcess, InvertFeedbackSignAtFullFeedback) {
  // Off gives a negative factor, so every recirculation flips the sign.
  struct Case {
    double invert;
    std::vector<std::pair<int, float>> want;
  };
  // With a delay of 10 the line has 11 cells, so the impulse is heard at 10 and again at 21, 32
  // and 43. The factor is -1 or 1, which keeps its size and changes at most its sign.
  const Case cases[] = {
      {0, {{10, 1.0f}, {21, -1.0f}, {32, 1.0f}, {43, -1.0f}}},
      {1, {{10, 1.0f}, {21, 1.0f}, {32, 1.0f}, {43, 1.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.invert);
    Harness h;
    h.set(kDelayLength, 10 / 44100.0);
    h.set(kFeedback, 1);
    h.set(kInvertFeedback, c.invert);
    std::vector<float> l(50, 0.0f), r(50, 0.0f), outL(50), outR(50);
    l[0] = 1.0f;
    h.run(l, r, outL, outR);
    EXPECT_EQ(nonZero(outL), c.want);
    EXPECT_TRUE(nonZero(outR).empty());
    // At full feedback the sound never decays, which is reported as -1.
    EXPECT_EQ(h.proc().GetTailSamples(), -1);
  }
}

// The line has a single cell, written and read in the same frame. The impulse is heard at once and
// then multiplied by -0.5 in each following frame: 1, -0.5, 0.25.
TEST(DelayProcess, DelayZeroRepeatsEverySample) {
  Harness h;
  h.set(kDelayLength, 0);
  h.set(kFeedback, 0.5);  // factor -0.5
  std::vector<float> l(6, 0.0f), r(6, 0.0f), outL(6), outR(6);
  l[0] = 1.0f;
  h.run(l, r, outL, outR);
  EXPECT_EQ(outL, (std::vector<float>{1.0f, -0.5f, 0.25f, -0.125f, 0.0625f, -0.03125f}));
}

TEST(DelayProcess, ShorteningKeepsTheFirstCellsAndLengtheningAppendsZeros) {
  Harness h;
  // Feeds the left channel and keeps the right silent. The line's contents carry over from one
  // call to the next, which the three calls below rely on.
  auto runMono = [&](std::vector<float> in) {
    std::vector<float> out(in.size()), silentR(in.size(), 0.0f), outR(in.size());
    h.run(in, silentR, out, outR);
    return out;
  };
  h.set(kDelayLength, 1000 / 44100.0);
  std::vector<float> ramp(500);
  for (int i = 0; i < 500; ++i) ramp[i] = static_cast<float>(i + 1);
  runMono(ramp);  // cells 0..499 hold 1..500; position 500

  // Down to 10: cells 0..10 stay, position restarts at 0.
  h.set(kDelayLength, 10 / 44100.0);
  std::vector<float> marks(11);
  for (int i = 0; i < 11; ++i) marks[i] = static_cast<float>(101 + i);
  std::vector<float> out = runMono(marks);
  std::vector<float> want(11);
  // Frame j writes cell j and reads the next one, the oldest, so frame 0 hears cell 1, which still
  // holds 2 from the ramp.
  for (int j = 0; j < 10; ++j) want[j] = static_cast<float>(j + 2);  // old cells 1..10
  want[10] = 101;                                                    // cell 0, rewritten at frame 0
  EXPECT_EQ(out, want);

  // Back up to 1000: cells 0..10 (now 101..111) stay, 11..1000 are zero.
  h.set(kDelayLength, 1000 / 44100.0);
  out = runMono(std::vector<float>(1001, 0.0f));
  want.assign(1001, 0.0f);
  // Eleven frames brought the position back to cell 0. Frame 0 now overwrites the 101 there with
  // silence, so the output starts at cell 1 with 102 and ends its run at 111 before the zeros.
  for (int j = 0; j < 10; ++j) want[j] = static_cast<float>(102 + j);
  EXPECT_EQ(out, want);
}

TEST(DelayProcess, MonoInputLeavesTheRightLineToItsDecay) {
  Harness h;
  h.set(kDelayLength, 10 / 44100.0);
  h.set(kFeedback, 0.5);
  std::vector<float> l(11, 0.0f), r(11, 0.0f), outL(11), outR(11);
  r[0] = 1.0f;
  // Eleven frames fill the 11-cell line exactly, so the next block starts at cell 0 again.
  h.run(l, r, outL, outR);
  EXPECT_EQ(outR[10], 1.0f);

  // The right output starts at 9.0, so leaving it unwritten because there is no right input would
  // show up as hits.
  std::vector<float> mono(33, 0.0f), monoOutL(33), monoOutR(33, 9.0f);
  mono[3] = 2.0f;
  h.run({mono.data()}, {monoOutL.data(), monoOutR.data()}, 33);
  // The right impulse was first heard at frame 10 of the previous block and returns every 11
  // frames, at 21 overall, which is frame 10 here. On the left, 2.0 enters at 3, is heard at 13
  // and returns at 24; the next return, at 35, is past the block.
  EXPECT_EQ(nonZero(monoOutR),
            (std::vector<std::pair<int, float>>{{10, -0.5f}, {21, 0.25f}, {32, -0.125f}}));
  EXPECT_EQ(nonZero(monoOutL), (std::vector<std::pair<int, float>>{{13, 2.0f}, {24, -1.0f}}));
}

TEST(DelayProcess, MissingOutputStillAdvancesItsLine) {
  Harness h;
  h.set(kDelayLength, 4 / 44100.0);
  std::vector<float> l(3, 0.0f), r(3, 0.0f);
  l[0] = r[1] = 1.0f;
  // An empty output list means both outputs are absent. The left impulse is due at frame 4 and the
  // right one at 5; three frames pass here, leaving frames 1 and 2 of the next block.
  h.run({l.data(), r.data()}, {}, 3);
  std::vector<float> zl(4, 0.0f), zr(4, 0.0f), outL(4), outR(4);
  h.run(zl, zr, outL, outR);
  EXPECT_EQ(outL, (std::vector<float>{0, 1, 0, 0}));
  EXPECT_EQ(outR, (std::vector<float>{0, 0, 1, 0}));
}

TEST(DelayTail, FollowsFeedbackDelayAndWet) {
  struct Case {
    const char* name;
    double delay, feedback, invert, wet;
    int32_t want;
  };
  // 9281 is 441 + 20 * 442, and 5865432 is 44100 + 132 * 44101: the delay plus whole trips through
  // the line. In both rows this is the first trip at which the factor's power drops below one
  // millionth (0.5^20, 0.9^132). A wet mix of 0 gives 0 even at full feedback, and an invert value
  // of 0.5 makes the factor 0, which leaves the bare delay.
  const Case cases[] = {
      {"defaults", 0.01, 0, 0, 1, 441},
      {"feedback 50%", 0.01, 0.5, 0, 1, 9281},
      {"feedback 50% inverted", 0.01, 0.5, 1, 1, 9281},
      {"feedback 90%, delay 44100", 1, 0.9, 0, 1, 5865432},
      {"feedback 100%", 0.01, 1, 0, 1, -1},
      {"feedback 100% on", 0.01, 1, 1, 1, -1},
      {"beyond 32 bits", 1, 0.99999, 0, 1, -1},
      {"wet 0", 0.01, 0.5, 0, 0, 0},
      {"wet 0, feedback 100%", 1, 1, 0, 0, 0},
      {"delay 0, no feedback", 0, 0, 0, 1, 0},
      {"invert halfway cancels feedback", 0.01, 1, 0.5, 1, 441},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.set(kDelayLength, c.delay);
    h.set(kFeedback, c.feedback);
    h.set(kInvertFeedback, c.invert);
    h.set(kWetMix, c.wet);
    EXPECT_EQ(h.proc().GetTailSamples(), c.want);
  }
}

TEST(DelayTexts, HostPanelShowsInvertAsNumbers) {
  struct Case {
    bool hostPanel;
    const char* off;
    const char* on;
    bool parsesOn;
  };
  // The number 1 parses in both variants, but the word "on" only where the switch is shown as
  // words. The delay length reads the same in both.
  for (const Case& c : {Case{false, "Off", "On", true}, Case{true, "0", "1", false}}) {
    SCOPED_TRACE(c.hostPanel);
    Harness h(c.hostPanel);
    const param::Parameter& p = h.proc().Param(kInvertFeedback);
    EXPECT_EQ(p.FormatValue(0), c.off);
    EXPECT_EQ(p.FormatValue(1), c.on);
    EXPECT_EQ(p.ParseValue("1").Value, 1);
    EXPECT_FALSE(p.ParseValue("1").Err);
    EXPECT_EQ(!p.ParseValue("on").Err, c.parsesOn);
    EXPECT_EQ(h.proc().HostPanel(), c.hostPanel);
    EXPECT_EQ(h.proc().Param(kDelayLength).FormatValue(0.01), "441");
  }
}

TEST(DelayInitialize, StoresTheRateForTheEditor) {
  Harness h;
  EXPECT_EQ(h.proc().Rate(), 44100);
  EXPECT_FALSE(h.proc().Initialize(48000, 512));
  EXPECT_EQ(h.proc().Rate(), 48000);
  // A rate of 0 is not an error: Initialize succeeds and the rate goes back to 44100 instead of
  // keeping 48000.
  EXPECT_FALSE(h.proc().Initialize(0, 512));
  EXPECT_EQ(h.proc().Rate(), 44100);
}

}  // namespace
}  // namespace corvelline::testing
