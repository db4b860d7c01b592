/*
 * Checks the command-line parsers on lists of words, without running the host. A parser fills the
 * options object passed to it and returns an error that is true on failure, so success is written
 * as ASSERT_FALSE. Time points are also converted to samples, and the edit and screenshot parsers
 * are held to the exact text of their errors.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/corvel-host/cli_options.h"

namespace host {
namespace {

TEST(Options, TimePoints) {
  // A bare number counts samples and must be whole, so "22050" passes and "1.5" does not. With a
  // unit the rate matters: 250ms at 48000 is 12000 samples, and 0.00001s is 0.48 of a sample,
  // which gives 0. The last field is not read when ok is false.
  struct Case {
    const char* text;
    bool ok;
    int64_t samplesAt48k;
  } cases[] = {
      {"0", true, 0},         {"22050", true, 22050}, {"0.5s", true, 24000}, {"1s", true, 48000},
      {"250ms", true, 12000}, {"0.00001s", true, 0},  {"1.5", false, 0},     {"-3", false, 0},
      {"-0.5s", false, 0},    {"s", false, 0},        {"ms", false, 0},      {"5x", false, 0},
      {"", false, 0},         {"nans", false, 0},     {"+5", false, 0},
  };
  for (const Case& c : cases) {
    TimePoint t;
    support::Error err = parseTimePoint(c.text, t);
    EXPECT_EQ(!err, c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(t.toSamples(48000), c.samplesAt48k) << c.text;
    }
  }
}

TEST(Options, RenderWordsInAnyOrder) {
  RenderOptions o;
  // Words that belong to no option fill bundle, input and output in that order, wherever they
  // stand. A value may follow its option after '=' or as the next word, and --at takes two words,
  // a time and a setting.
  ASSERT_FALSE(
      parseRenderOptions({"--block=64", "b.vst3", "--set", "Feedback=50", "in.wav", "--at", "0.5s",
                          "Delay Length=10", "out.wav", "--no-tail", "--format", "pcm24"},
                         o));
  EXPECT_EQ(o.bundle, "b.vst3");
  EXPECT_EQ(o.input, "in.wav");
  EXPECT_EQ(o.output, "out.wav");
  EXPECT_EQ(o.block, 64);
  ASSERT_EQ(o.sets.size(), 1u);
  EXPECT_EQ(o.sets[0].target, "Feedback");
  EXPECT_EQ(o.sets[0].value, "50");
  ASSERT_EQ(o.automation.size(), 1u);
  EXPECT_EQ(o.automation[0].change.target, "Delay Length");
  // The time is kept as seconds until a rate is known: 0.5s is 22050 samples at 44100.
  EXPECT_EQ(o.automation[0].at.toSamples(44100), 22050);
  EXPECT_TRUE(o.noTail);
  EXPECT_EQ(o.format, SampleFormat::Pcm24);
  EXPECT_EQ(o.rate, 0);  // the input's

  // "Name=A=B" keeps everything after the first '='.
  Assignment a;
  ASSERT_FALSE(parseAssignment("Program=A=B", a));
  EXPECT_EQ(a.value, "A=B");

  // Covers a value given to a plain switch, an option without its value, numbers out of range, a
  // fourth plain word and a setting with an empty name.
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {"b", "i", "o", "--no-tail=1"},
           {"b", "i", "o", "--rate"},
           {"b", "i", "o", "--rate", "0"},
           {"b", "i", "o", "--block", "99999999"},
           {"b", "i", "o", "extra"},
           {"b", "i", "o", "--set", "=5"},
       }) {
    RenderOptions r;
    EXPECT_TRUE(parseRenderOptions(bad, r)) << bad.back();
  }
}

TEST(Options, EditAndScreenshot) {
  ScreenshotOptions shot;
  ASSERT_FALSE(
      parseScreenshotOptions({"--scale=2", "b.vst3", "--set", "Invert Feedback=On", "o.png",
                              "--set=Feedback=0.5", "--normalized", "--class", "1"},
                             shot));
  EXPECT_EQ(shot.bundle, "b.vst3");
  EXPECT_EQ(shot.output, "o.png");
  EXPECT_EQ(shot.scale, 2.0f);
  EXPECT_TRUE(shot.normalized);
  EXPECT_EQ(shot.classSelector, "1");
  ASSERT_EQ(shot.sets.size(), 2u);
  EXPECT_EQ(shot.sets[0].target, "Invert Feedback");
  // --set=Feedback=0.5 is split twice, at the first '=' for the option and at the next for the
  // setting.
  EXPECT_EQ(shot.sets[1].value, "0.5");

  EditOptions edit;
  ASSERT_FALSE(parseEditOptions({"b.vst3", "--scale", "1.5"}, edit));
  EXPECT_EQ(edit.bundle, "b.vst3");
  // 1.5 has an exact float form, so comparing with == is reliable here.
  EXPECT_EQ(edit.scale, 1.5f);

  // The screenshot flag picks the parser. The "nan" case matters because comparisons with NaN are
  // false, so a check for too small or too large would let it through.
  const struct {
    std::vector<std::string> args;
    bool screenshot;
    const char* message;
  } bad[] = {
      {{"b.vst3"},
       true,
       "usage: corvel-host screenshot BUNDLE OUT.png [--class C] [--scale S] "
       "[--set NAME=VALUE]... [--normalized]"},
      {{"b.vst3", "o.png", "--scale", "0.25"},
       true,
       "option --scale: \"0.25\" is not a factor from 0.5 to 8"},
      {{"b.vst3", "o.png", "--scale", "nan"},
       true,
       "option --scale: \"nan\" is not a factor from 0.5 to 8"},
      {{"b.vst3", "o.png", "--set", "Feedback"},
       true,
       "bad parameter setting \"Feedback\" (use Name=Value)"},
      {{"b.vst3", "o.png", "--at", "1s"}, true, "unknown option --at"},
      {{}, false, "usage: corvel-host edit BUNDLE [--class C] [--scale S]"},
      {{"b.vst3", "--set", "Feedback=1"}, false, "unknown option --set"},
  };
  for (const auto& c : bad) {
    support::Error err;
    if (c.screenshot) {
      ScreenshotOptions o;
      err = parseScreenshotOptions(c.args, o);
    } else {
      EditOptions o;
      err = parseEditOptions(c.args, o);
    }
    EXPECT_EQ(err.message(), c.message);
  }
}

}  // namespace
}  // namespace host
