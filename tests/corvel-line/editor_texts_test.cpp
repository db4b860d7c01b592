// The delay editor's texts, and a typed length through the panel toolkit
// with the delay's own Delay Length parameter.
#include "plugins/corvel-line/editor_texts.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/param/registry.h"
#include "panelkit/panel.h"
#include "tests/editorkit/recording_params.h"

namespace {

using corvelline::DelayProcessor;

// Turns a sample count into the normalized value of Delay Length. The divisor is the parameter's
// maximum, not a sample rate, so it stays 44100 in the 48000 Hz checks too.
double samples(double n) { return n / 44100; }

TEST(EditorTextsTest, LengthInSamplesAndMilliseconds) {
  DelayProcessor proc(false);
  // No sample rate yet: 44100.
  struct Case {
    // A normalized value, not a sample count. The fractional row, 4410.4 samples, must show the
    // nearest whole step, 4410.
    double v;
    const char* text;
  } before[] = {
      {samples(441), "441 samples \u00b7 10.0 ms"},
      {samples(1), "1 sample \u00b7 0.0 ms"},
      {samples(0), "0 samples \u00b7 0.0 ms"},
      {samples(2), "2 samples \u00b7 0.0 ms"},
      {samples(44100), "44100 samples \u00b7 1000.0 ms"},
      {samples(4410.4), "4410 samples \u00b7 100.0 ms"},
  };
  for (const Case& c : before) EXPECT_EQ(corvelline::lengthText(proc, c.v), c.text);

  // The rate changes the milliseconds but not the sample count: 441 samples are 441 / 48 = 9.1875
  // ms, shown as 9.2.
  ASSERT_FALSE(proc.Initialize(48000, 512));
  EXPECT_EQ(corvelline::lengthText(proc, samples(480)), "480 samples \u00b7 10.0 ms");
  EXPECT_EQ(corvelline::lengthText(proc, samples(441)), "441 samples \u00b7 9.2 ms");
}

TEST(EditorTextsTest, PercentagesToTwoDecimalsInTheShortestForm) {
  DelayProcessor proc(false);
  struct Case {
    corvelline::ParamID id;
    // Normalized, so 0.125 is 12.5 percent. Trailing zeros are dropped, and 0.00004 is 0.004
    // percent, which rounds to a plain 0.
    double v;
    const char* text;
  } cases[] = {
      {corvelline::kFeedback, 0.5, "50 %"},
      {corvelline::kFeedback, 0.125, "12.5 %"},
      {corvelline::kDryMix, 0.66666666, "66.67 %"},
      {corvelline::kWetMix, 1, "100 %"},
      {corvelline::kWetMix, 0, "0 %"},
      {corvelline::kFeedback, 0.00125, "0.13 %"},  // halves up
      {corvelline::kFeedback, 0.00004, "0 %"},
      {corvelline::kDryMix, 0.0999, "9.99 %"},
  };
  for (const Case& c : cases) EXPECT_EQ(corvelline::percentText(proc, c.id, c.v), c.text) << c.v;
}

// Times are converted at the processor's rate: 10 ms is 10 * 48000 / 1000 = 480 samples, and 1,5
// ms with a decimal comma is 72. A bare number already counts samples. Units ignore case, while
// exponents, unknown units and a second decimal separator are refused.
TEST(EditorTextsTest, TypedLengthsAtTheProcessorsRate) {
  DelayProcessor proc(false);
  ASSERT_FALSE(proc.Initialize(48000, 512));
  struct Case {
    const char* text;
    bool ok;
    double samples;
  } cases[] = {
      {"10 ms", true, 480},      {"0.5 s", true, 24000},
      {"441 smp", true, 441},    {"441 samples", true, 441},
      {"441 Sample", true, 441}, {"441", true, 441},
      {"1,5 ms", true, 72},      {" 10ms\t", true, 480},
      {"+2 MS", true, 96},       {".5 s", true, 24000},
      {"-3", true, -3},  // the panel clamps it
      {"10 Hz", false, 0},       {"ms", false, 0},
      {"1e3", false, 0},         {"", false, 0},
      {"1.2.3 ms", false, 0},    {"10 m s", false, 0},
      {"1,5,0", false, 0},
  };
  for (const Case& c : cases) {
    const auto [n, ok] = corvelline::parseLength(proc, c.text);
    EXPECT_EQ(ok, c.ok) << c.text;
    // The number means something only when parsing succeeded, so the 0 in the refused rows is not
    // compared.
    if (ok) {
      EXPECT_EQ(n, c.samples) << c.text;
    }
  }
}

TEST(EditorTextsTest, LongTextsDoNotOverflowTheStack) {
  DelayProcessor proc(false);
  // A parser that recursed once per character could exhaust the stack on such input. The long
  // texts must be refused, yet 250 leading zeros before 7 ms still parse, to 308.7 samples.
  EXPECT_FALSE(corvelline::parseLength(proc, std::string(100000, '1')).second);
  EXPECT_FALSE(corvelline::parseLength(proc, "1" + std::string(100000, ' ') + "ms").second);
  EXPECT_EQ(corvelline::parseLength(proc, std::string(250, '0') + "7 ms"),
            std::make_pair(7 * 44100 / 1000.0, true));
}

// "2 s" at 44100 Hz asks for 88200 samples; the panel normalises and snaps
// it with the delay's own parameter, at its 44100-sample maximum.
TEST(EditorTextsTest, ThePanelClampsATypedLengthToTheParameter) {
  // Initialize is not called, so times are converted at 44100 Hz. The panel's Format and Parse
  // callbacks hold proc by reference; declared first, it is destroyed last and outlives them.
  DelayProcessor proc(false);
  EXPECT_EQ(corvelline::parseLength(proc, "2 s"), std::make_pair(88200.0, true));

  auto params = std::make_shared<editortest::RecordingParams>();
  // The panel reads its value from this store, so it is seeded with the parameter's default, 0.01
  // or 441 samples.
  params->values[corvelline::kDelayLength] = proc.Param(corvelline::kDelayLength).GetNormalized();
  panelkit::NewResult r = panelkit::New(
      params, panelkit::RegistrySource(*proc.GetParameters()),
      {.Title = "Corvel",
       .Width = 440,
       .Height = 190,
       .Controls = panelkit::Controls(panelkit::Dial{
           .Common = {
               .ID = corvelline::kDelayLength,
               .Format = [&](double v) { return corvelline::lengthText(proc, v); },
               .Parse = [&](std::string_view t) { return corvelline::parseLength(proc, t); }},
           .X = 100,
           .Y = 93})});
  ASSERT_FALSE(r.Err) << r.Err.message();
  panelkit::Panel& panel = *r.Panel;
  panelkit::widget& w = *panel.widgets().at(0);
  const panelkit::base& b = w.data();
  EXPECT_EQ(b.steps, 44100);

  const double v = panel.value(w);
  EXPECT_EQ(b.shown(v), "441 samples \u00b7 10.0 ms");
  EXPECT_EQ(b.editable(v), "441");
  // parseLength gives 88200, twice the maximum, and the widget's own parse turns that into the
  // normalized limit 1.0.
  EXPECT_EQ(b.parse("2 s", v), std::make_pair(1.0, true));
  EXPECT_EQ(b.parse("10 ms", v), std::make_pair(441.0 / 44100, true));
  EXPECT_FALSE(b.parse("10 Hz", v).second);

  // Setting the widget must reach the parameter store, where 1.0 denormalizes to 44100 samples.
  panel.set(w, b.parse("2 s", v).first);
  EXPECT_EQ(
      proc.Param(corvelline::kDelayLength).Denormalize(params->values[corvelline::kDelayLength]),
      44100);
}

}  // namespace
