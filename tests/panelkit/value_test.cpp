// The value operations every widget shares: snapping, moving by notches,
// texts shown and typed, and their units.
#include <gtest/gtest.h>

#include <cmath>

#include "panelkit/number_and_unit.h"
#include "tests/panelkit/panel_fixture.h"

namespace {

using panelkit::Common;
using paneltest::Fixture;

TEST(ValueTest, SnapClampsAndRoundsToSteps) {
  Fixture f;
  panelkit::base continuous = f.dialBase({.ID = paneltest::kMix});
  panelkit::base four = f.dialBase({.ID = paneltest::kMix, .Step = 0.25});
  struct Case {
    // Only a reference is kept, so both bases are named locals that live as long as the table.
    const panelkit::base& b;
    double v, want;
  } cases[] = {
      {continuous, -0.2, 0}, {continuous, 1.7, 1}, {continuous, 0.3, 0.3},
      {four, 0.3, 0.25},     {four, 0.375, 0.5},  // halves away from zero
      {four, 0.125, 0.25},   {four, 0.12, 0},      {four, 2, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.b.snap(c.v), c.want) << c.v;
}

TEST(ValueTest, MovedIsOnePercentOrOneStepPerNotch) {
  Fixture f;
  panelkit::base continuous = f.dialBase({.ID = paneltest::kMix});
  panelkit::base four = f.dialBase({.ID = paneltest::kMix, .Step = 0.25});
  // A notch adds 0.01 without a Step, and fractions of a notch count in proportion. These two sums
  // are compared with DOUBLE_EQ because 0.01 has no exact binary form; the clamped and stepped
  // results below are exact.
  EXPECT_DOUBLE_EQ(continuous.moved(0.5, 1), 0.51);
  EXPECT_DOUBLE_EQ(continuous.moved(0.5, -0.1), 0.499);
  EXPECT_EQ(continuous.moved(0.995, 1), 1);
  // 1.4 is first brought to 1, and 100 notches down take off 1, giving 0. Moving from the raw 1.4
  // would have ended at 0.4.
  EXPECT_EQ(continuous.moved(1.4, -100), 0);  // from the snapped value
  EXPECT_EQ(four.moved(0.25, 1), 0.5);
  EXPECT_EQ(four.moved(0.3, 1), 0.5);  // 0.3 snaps to 0.25 first
  EXPECT_EQ(four.moved(0.25, -2), 0);
}

TEST(ValueTest, EnabledUnlessReadOnlyOrSwitchedOff) {
  Fixture f;
  bool on = true;
  EXPECT_TRUE(f.dialBase({.ID = paneltest::kMix}).enabled());
  panelkit::base gated = f.dialBase({.ID = paneltest::kMix, .Enabled = [&] { return on; }});
  EXPECT_TRUE(gated.enabled());
  // The same base changes its answer, so enabled() has to ask the callback on each call and not
  // keep an earlier result.
  on = false;
  EXPECT_FALSE(gated.enabled());
  // Read-only wins: a callback that returns true cannot enable a locked parameter.
  EXPECT_FALSE(f.dialBase({.ID = paneltest::kLocked, .Enabled = [] { return true; }}).enabled());
}

TEST(ValueTest, LabelIsTheCaptionOrTheParameterName) {
  Fixture f;
  EXPECT_EQ(f.dialBase({.ID = paneltest::kTime}).label(), "Time");
  EXPECT_EQ(f.dialBase({.ID = paneltest::kTime, .Label = "Delay"}).label(), "Delay");
}

TEST(ValueTest, ShownAddsTheUnitOnceAndAnEntryStartsWithTheNumber) {
  Fixture f;
  // Owns the parameters that the bases refer to through the raw Local pointer. It is declared
  // before the cases and so destroyed after them, and growth of the vector moves only the owning
  // pointers, not the parameters.
  std::vector<std::unique_ptr<param::Parameter>> made;
  // A parameter of its own per case, with a fixed formatter text.
  auto formatted = [&](std::string unit, std::string text) {
    made.push_back(param::New(100, "P").Unit(unit).Build());
    // The formatter ignores its argument, so the 0.5 passed below has no influence on these texts.
    made.back()->SetFormatter([text](double) { return text; }, nullptr);
    return f.dialBase({.ID = 100, .Local = made.back().get()});
  };
  struct Case {
    panelkit::base b;
    // shown is the display text with surrounding blanks removed and the unit added if missing;
    // editable is what an entry opens with, the leading number alone or the whole text if it does
    // not start with one.
    std::string shown, editable;
  } cases[] = {
      {formatted("ms", "12.00 ms"), "12.00 ms", "12.00"},
      {formatted("ms", "12.00"), "12.00 ms", "12.00"},
      {formatted("ms", "  7.5\t"), "7.5 ms", "7.5"},
      {formatted("%", "-3,25e2 %"), "-3,25e2 %", "-3,25e2"},
      {formatted("", "On"), "On", "On"},  // no number: the whole text
      {f.dialBase({.ID = paneltest::kMix, .Format = [](double) { return "custom 5 x"; }}),
       "custom 5 x", "custom 5 x"},
      {f.dialBase({.ID = paneltest::kMode}), "Warm", "Warm"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.b.shown(0.5), c.shown);
    EXPECT_EQ(c.b.editable(0.5), c.editable);
  }
  // The parameter's own text: two decimals of the plain value, and the unit.
  EXPECT_EQ(f.dialBase({.ID = paneltest::kGain}).shown(0.125), "12.50 %");
}

TEST(ValueTest, TypedUnitsScaleTheNumber) {
  Fixture f;
  panelkit::base time = f.dialBase({.ID = paneltest::kTime});  // 0..5000 ms
  // One millisecond as a share of the 5000 ms range, since parse returns normalised values: 1500 *
  // ms is 0.3.
  const double ms = 1.0 / 5000;
  struct Case {
    const char* text;
    bool ok;
    // Normalised, and compared only when ok is true; the zeros of refused texts are fillers.
    double want;
  } cases[] = {
      {"1.5 s", true, 1500 * ms}, {"2k", true, 2000 * ms},
      {"2 K", true, 2000 * ms},   {"2 kMS", true, 2000 * ms},
      {"3,5", true, 3.5 * ms},    {" 12 ms ", true, 12 * ms},
      {"12 MS", true, 12 * ms},   {"1e3", true, 1000 * ms},
      {".5", true, 0.5 * ms},     {"-5", true, 0},
      {"9 s", true, 1},                                 // clamped to the range
      {"3 Hz", false, 0},         {"1.5 S", false, 0},  // seconds only as "s"
      {"ms", false, 0},           {"", false, 0},
      {"inf", false, 0},          {"NaN", false, 0},
      {"abc", false, 0},          {"1,5,5 ms", false, 0},
  };
  for (const Case& c : cases) {
    // Both range ends clamp and still succeed: "-5" gives 0, and "9 s" is 9000 ms and gives 1. A
    // foreign unit or a malformed number is refused instead.
    const auto [v, ok] = time.parse(c.text, 0);
    EXPECT_EQ(ok, c.ok) << c.text;
    if (ok) {
      EXPECT_DOUBLE_EQ(v, c.want) << c.text;
    }
  }
}

TEST(ValueTest, TheShownUnitIsAcceptedAndTextsGoToTheParametersParser) {
  Fixture f;
  // The unit here appears only in the formatter's output, such as "0.50 dB", so parse has to take
  // it from the shown text. It matches regardless of case, and "ms" fails because it is a
  // different unit.
  f.param(paneltest::kMix)
      .SetFormatter([](double p) { return support::formatFixed(p, 2) + " dB"; }, nullptr);
  panelkit::base mix = f.dialBase({.ID = paneltest::kMix});
  EXPECT_EQ(mix.parse("0.5 db", 0.1), std::make_pair(0.5, true));
  EXPECT_FALSE(mix.parse("0.5 ms", 0.1).second);

  panelkit::base invert = f.dialBase({.ID = paneltest::kInvert});
  // State names are matched without regard to case or surrounding blanks, and a number is the
  // other way in: 0.7 snaps to 1.
  EXPECT_EQ(invert.parse("On", 0), std::make_pair(1.0, true));
  EXPECT_EQ(invert.parse(" off ", 1), std::make_pair(0.0, true));
  EXPECT_EQ(invert.parse("1", 0), std::make_pair(1.0, true));
  EXPECT_EQ(invert.parse("0.7", 0), std::make_pair(1.0, true));  // read as a number, snapped
  EXPECT_FALSE(invert.parse("maybe", 0).second);

  panelkit::base mode = f.dialBase({.ID = paneltest::kMode});
  EXPECT_EQ(mode.parse("warm", 0), std::make_pair(1.0, true));
  EXPECT_EQ(mode.parse("Clean", 1), std::make_pair(0.0, true));
}

TEST(ValueTest, ACustomParserGivesAPlainValue) {
  Fixture f;
  // Returns plain units, not a normalised value: 2500 of 5000 ms becomes 0.5. The nan and inf
  // cases report success on purpose, so that parse itself must reject values that are not finite.
  // Clamping alone would turn infinity into 1.
  auto parser = [](std::string_view s) -> std::pair<double, bool> {
    if (s == "half") return {2500, true};
    if (s == "nan") return {std::nan(""), true};
    if (s == "inf") return {INFINITY, true};
    return {0, false};
  };
  panelkit::base time = f.dialBase({.ID = paneltest::kTime, .Parse = parser});
  EXPECT_EQ(time.parse("half", 0), std::make_pair(0.5, true));
  EXPECT_FALSE(time.parse("nan", 0).second);
  EXPECT_FALSE(time.parse("inf", 0).second);
  EXPECT_FALSE(time.parse("12 ms", 0).second);  // the built-in parser is not consulted
}

TEST(ValueTest, LongTextsDoNotOverflowTheStack) {
  Fixture f;
  panelkit::base time = f.dialBase({.ID = paneltest::kTime});
  // Far beyond the length limit, and a matcher that recurses once per character would go 100000
  // levels deep on it.
  const std::string digits(100000, '1');
  EXPECT_FALSE(time.parse(digits, 0).second);
  EXPECT_FALSE(time.parse(digits + " ms", 0).second);
  // An overlong text yields no number at all, not a shortened one that would be read as a
  // different value.
  EXPECT_TRUE(panelkit::split(digits).number.empty());
  // Up to the limit the pattern still applies.
  const std::string padded = std::string(panelkit::kMaxNumberText - 1, '0') + "5";
  EXPECT_EQ(panelkit::split(padded).number, padded);
  EXPECT_DOUBLE_EQ(time.parse(padded, 0).first, 5.0 / 5000);
}

}  // namespace
