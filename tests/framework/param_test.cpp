/*
 * Checks parameters from definition to stored value to text. A builder collects the definition and
 * its errors, then hands out the parameter once. The parameter stores a value normalised to 0 to 1
 * and converts to and from the plain range; formatters and parsers work on plain values, while
 * FormatValue and ParseValue take and return normalised ones. Choice parameters are stepped
 * parameters whose formatter and parser work from a list of options.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "framework/param/builder.h"
#include "support/error.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A stepped range should span exactly the step count, as 0 to 44100 does in 44100 steps. Build
// drops a mismatch error without a word; only TryBuild reports it.
std::unique_ptr<param::Parameter> stepped(double lo, double hi, int32_t steps) {
  return param::New(1, "p").Range(lo, hi).Steps(steps).Build();
}
std::unique_ptr<param::Parameter> continuous(double lo, double hi) {
  return param::New(1, "p").Range(lo, hi).Build();
}

TEST(ParameterConversion, NormalizeAndDenormalize) {
  auto delay = stepped(0, 44100, 44100);
  auto onOff = stepped(0, 1, 1);
  auto offset = stepped(-2, 2, 4);
  auto percent = continuous(0, 100);
  // A range with no width is a build error, but Build still returns the parameter, so the
  // conversions must not divide by its zero span.
  auto flat = continuous(5, 5);
  struct Case {
    const char* name;
    const param::Parameter* p;
    double plain;
    double normalized;
  };
  // Normalising is linear and does not snap: -1 in -2 to 2 gives 1/4, and 2.5 stays between two
  // steps. Infinity clamps to an end, while NaN gives 0.
  const Case norm[] = {
      {"stepped no snapping", delay.get(), 2.5, 2.5 / 44100},
      {"stepped default", delay.get(), 441, 0.01},
      {"stepped below clamps", delay.get(), -7, 0},
      {"stepped above clamps", delay.get(), 1e9, 1},
      {"stepped negative min", offset.get(), -1, 0.25},
      {"continuous middle", percent.get(), 50, 0.5},
      {"continuous clamps high", percent.get(), 250, 1},
      {"continuous clamps low", percent.get(), -1, 0},
      {"continuous +inf", percent.get(), kInf, 1},
      {"NaN gives 0", percent.get(), kNaN, 0},
      {"NaN stepped gives 0", delay.get(), kNaN, 0},
      {"max equals min", flat.get(), 5, 0},
      {"max equals min above", flat.get(), 99, 0},
  };
  for (const Case& c : norm) EXPECT_EQ(c.p->Normalize(c.plain), c.normalized) << c.name;

  // Here the normalised column is the input. Stepped values are clamped, then rounded to a whole
  // step: with one step 0.49 gives 0 and 0.5 gives 1.
  const Case denorm[] = {
      {"one step below half", onOff.get(), 0, 0.49},
      {"one step half rounds away", onOff.get(), 1, 0.5},
      {"stepped default", delay.get(), 441, 0.01},
      {"stepped negative min", offset.get(), -1, 0.25},
      {"stepped clamps", delay.get(), 44100, 3},
      {"continuous", percent.get(), 50, 0.5},
      {"continuous clamps low", percent.get(), 0, -2},
      {"NaN is 0", percent.get(), 0, kNaN},
      {"NaN is Min", offset.get(), -2, kNaN},
      {"max equals min", flat.get(), 5, 0.7},
  };
  for (const Case& c : denorm) EXPECT_EQ(c.p->Denormalize(c.normalized), c.plain) << c.name;
}

TEST(ParameterConversion, LogarithmicModeRoundTripsAndHitsEnds) {
  auto p = param::New(1, "freq").Range(20, 20000).Logarithmic(1000).Default(20).Build();
  // Both ends must be exact, with no rounding error from the logarithm.
  EXPECT_EQ(p->Denormalize(0), 20);
  EXPECT_EQ(p->Denormalize(1), 20000);
  for (double plain : {25.0, 440.0, 1000.0, 19999.0}) {
    double n = p->Normalize(plain);
    EXPECT_GT(n, 0);
    EXPECT_LT(n, 1);
    // The tolerance grows with the value, so 25 and 19999 are held to the same relative precision.
    EXPECT_NEAR(p->Denormalize(n), plain, plain * 1e-12) << plain;
  }
  // Curved: the middle of the plain range sits well above normalised 0.5.
  EXPECT_GT(p->Normalize(10010), 0.85);

  // A logarithmic curve and steps cannot be combined, and the refusal counts as a step count
  // error.
  auto bad = param::New(2, "x").Range(0, 10).Steps(10).Logarithmic(10).TryBuild();
  ASSERT_TRUE(bad.Err);
  EXPECT_TRUE(support::is(bad.Err, param::ErrInvalidStepCount()));
  EXPECT_NE(bad.Err.message().find("requires a continuous parameter"), std::string::npos);
}

TEST(ParameterValue, SetNormalizedAndSetPlain) {
  auto p = continuous(0, 100);
  struct Case {
    double in;
    double stored;
  };
  // Starting from 0.25 each time.
  const Case cases[] = {{0.6, 0.6}, {1.5, 1}, {-2, 0}, {kNaN, 0.25}, {kInf, 0.25}, {-kInf, 0.25}};
  for (const Case& c : cases) {
    // Puts back a known value, so that a refused input shows up as 0.25.
    p->SetNormalized(0.25);
    p->SetNormalized(c.in);
    EXPECT_EQ(p->GetNormalized(), c.stored) << c.in;
  }
  p->SetPlain(75);
  EXPECT_EQ(p->GetNormalized(), 0.75);
  EXPECT_EQ(p->GetPlain(), 75);
  // SetPlain has to refuse infinity itself, because Normalize would turn it into a valid 1.
  p->SetPlain(kNaN);
  p->SetPlain(kInf);
  EXPECT_EQ(p->GetNormalized(), 0.75);
}

TEST(ParameterValue, SmootherReceivesPlainTargetsAboveThreshold) {
  auto p = continuous(0, 100);
  param::Smoother s(param::Smoother::Kind::Linear, 1.0);
  // The smoother is a local passed by address, so the parameter does not own it; it must live
  // until it is detached.
  p->SetSmoother(&s);
  p->SetNormalized(0.5);
  EXPECT_EQ(s.Target(), 50);
  EXPECT_TRUE(s.IsSmoothing());
  p->SetNormalized(0.505);  // 0.5 plain away: below the threshold
  EXPECT_EQ(s.Target(), 50);
  p->SetSmoother(nullptr);
  // This would be a plain target of 100, but a detached smoother keeps its old one.
  p->SetNormalized(1);
  EXPECT_EQ(s.Target(), 50);
}

TEST(ParameterText, FormatValue) {
  auto delay = param::New(0, "Delay Length").Range(0, 44100).Steps(44100).Build();
  auto feedback = continuous(0, 100);
  auto invert =
      param::New(2, "Invert").Steps(1).Formatter(param::OnOffFormatter, param::OnOffParser).Build();
  auto huge = continuous(0, 0x1p300);  // exact, longer than a small buffer
  struct Case {
    const param::Parameter* p;
    double normalized;
    std::string text;
  };
  // Without a formatter, stepped parameters print whole numbers and continuous ones two decimals,
  // so 0.123456 of 0 to 100 gives 12.35. The last case needs 91 digits before the point.
  const Case cases[] = {
      {delay.get(), 0.01, "441"},
      {delay.get(), 1, "44100"},
      {feedback.get(), 0.5, "50.00"},
      {feedback.get(), 0.123456, "12.35"},
      {invert.get(), 0.49, "Off"},
      {invert.get(), 0.5, "On"},
      {huge.get(), 1,
       "2037035976334486086268445688409378161051468393665936250636140449354381299763336706183397"
       "376.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.p->FormatValue(c.normalized), c.text) << c.text;

  // Removing the formatter brings back the plain number, so 1 no longer reads "On".
  invert->SetFormatter(nullptr, nullptr);
  EXPECT_EQ(invert->FormatValue(1), "1");
}

TEST(ParameterText, ParseValueWithoutParser) {
  auto p = continuous(0, 100);
  struct Case {
    std::string text;
    bool ok;
    double normalized;
  };
  // The whole text must be one number, with no blanks around it. A spelled-out "inf" is accepted
  // and clamped to 1, but digits too large for a double are an error. Length alone is no reason to
  // refuse, as the long "1.000" case shows.
  const Case cases[] = {
      {"50", true, 0.5},
      {"+25", true, 0.25},
      {"-5", true, 0},
      {"1e1", true, 0.1},
      {"inf", true, 1},
      {"NaN", true, 0},
      {" 50", false, 0},
      {"50 ", false, 0},
      {"", false, 0},
      {"abc", false, 0},
      {"5x", false, 0},
      {"+-5", false, 0},
      {"--5", false, 0},
      {"1e999999", false, 0},
      {"\xff\xfe", false, 0},
      {std::string(10000, '9'), false, 0},  // out of range
      {"1." + std::string(9998, '0'), true, 0.01},
      {std::string(10000, 'x'), false, 0},
  };
  for (const Case& c : cases) {
    param::ParseResult r = p->ParseValue(c.text);
    EXPECT_EQ(!r.Err, c.ok) << c.text.substr(0, 20);
    // A failed parse also gives 0, so only Err tells it apart from a real 0.
    EXPECT_EQ(r.Value, c.normalized) << c.text.substr(0, 20);
    if (!c.ok) {
      EXPECT_TRUE(support::is(r.Err, param::ErrInvalidNumber()));
    }
  }
}

TEST(ParameterText, ParseValueWithParserNormalizesOrPassesErrorThrough) {
  auto failure = support::newError("nope");
  auto p = param::New(1, "p")
               .Range(0, 10)
               .Formatter(nullptr,
                          [&](std::string_view t) -> param::ParseResult {
                            if (t == "half") return {5, {}};
                            return {7, failure};
                          })
               .Build();
  EXPECT_EQ(p->ParseValue("half").Value, 0.5);
  param::ParseResult r = p->ParseValue("x");
  EXPECT_EQ(r.Err, failure);
  EXPECT_EQ(r.Value, 0);
}

TEST(ParameterText, OnOffParser) {
  struct Case {
    std::string text;
    bool ok;
    double value;
    std::string message;
  };
  // Text is trimmed, including Unicode blanks, and lowered before matching. The message quotes
  // that altered text, so " ÖN " is reported as "ön", and bytes that are not valid UTF-8 are
  // escaped.
  const Case cases[] = {
      {"  YES \t", true, 1, ""},
      {"On", true, 1, ""},
      {"true", true, 1, ""},
      {"1", true, 1, ""},
      {"OFF", true, 0, ""},
      {"no", true, 0, ""},
      {"False", true, 0, ""},
      {"0", true, 0, ""},
      {"\u00a0on\u3000", true, 1, ""},
      {"2", false, 0, "invalid on/off value: \"2\""},
      {"", false, 0, "invalid on/off value: \"\""},
      {" ÖN ", false, 0, "invalid on/off value: \"ön\""},
      {"o\xffn", false, 0, "invalid on/off value: \"o\\xffn\""},
  };
  for (const Case& c : cases) {
    param::ParseResult r = param::OnOffParser(c.text);
    EXPECT_EQ(!r.Err, c.ok) << c.text;
    EXPECT_EQ(r.Value, c.value) << c.text;
    EXPECT_EQ(r.Err.message(), c.message) << c.text;
    if (!c.ok) {
      EXPECT_TRUE(support::is(r.Err, param::ErrInvalidOnOff()));
    }
  }
  EXPECT_EQ(param::OnOffFormatter(0.51), "On");
  // Exactly 0.5 is "Off" here, yet the stepped parameter above shows "On" at 0.5, because it
  // rounds to plain 1 before calling the formatter.
  EXPECT_EQ(param::OnOffFormatter(0.5), "Off");
}

std::vector<param::ChoiceOption> modes() {
  // The aliases include one with blanks around it and the names one with a non-ASCII letter, for
  // the parsing cases below.
  return {{0, "Clean", {"c"}}, {1, "Warm", {"w", " Tube "}}, {2, "Ärger", {}}};
}

TEST(ChoiceParameter, DefinitionAndFormatting) {
  param::BuildResult r = param::Choice(9, "Mode", modes()).TryBuild();
  ASSERT_FALSE(r.Err) << r.Err.message();
  const param::Parameter& p = *r.Param;
  EXPECT_EQ(p.ShortName, "Mode");
  // Three options span two steps, so normalised 0.5 is plain 1, the middle option.
  EXPECT_EQ(p.StepCount, 2);
  EXPECT_EQ(p.Flags, param::kCanAutomate | param::kIsList);
  EXPECT_EQ(p.Min, 0);
  EXPECT_EQ(p.Max, 2);
  EXPECT_EQ(p.DefaultValue, 0);
  EXPECT_EQ(p.FormatValue(0.5), "Warm");

  // Called directly, the formatter gets plain values that were neither clamped nor rounded.
  // Fractions are cut toward zero, so 1.7 reads as option 1 and -0.5 as option 0. NaN, infinities
  // and values too large for an index must be caught before any conversion to an integer.
  const param::FormatFunc& format = p.GetFormatter();
  ASSERT_TRUE(format);
  struct Case {
    double plain;
    std::string text;
  };
  const Case cases[] = {{1, "Warm"},       {1.7, "Warm"},      {3, "Unknown"},
                        {-0.5, "Clean"},   {-1, "Unknown"},    {kNaN, "Unknown"},
                        {kInf, "Unknown"}, {1e300, "Unknown"}, {-1e300, "Unknown"}};
  for (const Case& c : cases) EXPECT_EQ(format(c.plain), c.text) << c.plain;
}

TEST(ChoiceParameter, FormatterUsesIndexNotValueWhenNoOptionMatches) {
  // Values 5..7: an exact value finds its name, anything else indexes the
  // name list from 0.
  auto p = param::Choice(1, "Shifted", {{5, "five", {}}, {6, "six", {}}, {7, "seven", {}}}).Build();
  EXPECT_EQ(p->GetFormatter()(6), "six");
  // 1.2 matches no option value and is cut to index 1, the second name. 5.5 is cut to index 5,
  // past the end of three names.
  EXPECT_EQ(p->GetFormatter()(1.2), "six");
  EXPECT_EQ(p->GetFormatter()(5.5), "Unknown");
}

TEST(ChoiceParameter, Parsing) {
  auto p = param::Choice(9, "Mode", modes()).Build();
  struct Case {
    std::string text;
    bool ok;
    double normalized;
  };
  // A name must match exactly apart from case. The trimmed text is compared with the aliases only,
  // so " Warm" fails while "  W " succeeds. The stored " tube " keeps its blanks, and trimmed
  // input cannot equal it.
  const Case cases[] = {
      {"Warm", true, 0.5}, {"wARM", true, 0.5},
      {"ärger", true, 1},  {"ÄRGER", true, 1},
      {" Warm", false, 0},  // names are matched untrimmed
      {"  W ", true, 0.5},  // aliases trimmed and lowered
      {"tube", false, 0},   // aliases are lowered, not trimmed
      {"C", true, 0},      {"", false, 0},
      {"\xff", false, 0},  {std::string(10000, 'W'), false, 0},
  };
  for (const Case& c : cases) {
    param::ParseResult r = p->ParseValue(c.text);
    EXPECT_EQ(!r.Err, c.ok) << c.text.substr(0, 20);
    EXPECT_EQ(r.Value, c.normalized) << c.text.substr(0, 20);
  }
  param::ParseResult r = p->ParseValue(" Warm");
  EXPECT_TRUE(support::is(r.Err, param::ErrUnknownOption()));
  // The message keeps the text as typed, hence two blanks after the colon.
  EXPECT_EQ(r.Err.message(), "unknown option:  Warm");
}

TEST(ChoiceParameter, NoOptions) {
  param::BuildResult r = param::Choice(3, "Empty", {}).TryBuild();
  ASSERT_TRUE(r.Err);
  EXPECT_TRUE(support::is(r.Err, param::ErrNoOptions()));
  EXPECT_EQ(r.Err.message(), "\"Empty\": choice parameter requires at least one option");
  // The parameter comes back beside the error and must still be usable: it formats to an empty
  // string and keeps the default range of 0 to 1.
  EXPECT_EQ(r.Param->FormatValue(0.3), "");
  EXPECT_FALSE(r.Param->GetParser());
  EXPECT_EQ(r.Param->Min, 0);
  EXPECT_EQ(r.Param->Max, 1);
}

TEST(ParameterBuild, DefaultsAndSetters) {
  auto p = param::New(7, "Gain")
               .ShortName("G")
               .Unit("dB")
               .Range(-60, 12)
               .Default(0)
               .AddFlags(param::kIsReadOnly)
               .UnitID(3)
               .Build();
  EXPECT_EQ(p->ID, 7u);
  EXPECT_EQ(p->Name, "Gain");
  EXPECT_EQ(p->ShortName, "G");
  EXPECT_EQ(p->Unit, "dB");
  // AddFlags adds to the automation flag that New sets and does not replace it.
  EXPECT_EQ(p->Flags, param::kCanAutomate | param::kIsReadOnly);
  EXPECT_EQ(p->UnitID, 3);
  // Default takes a plain value and the field stores it normalised: 0 lies 60 above the minimum in
  // a span of 72. The current value starts there too.
  EXPECT_EQ(p->DefaultValue, 60.0 / 72.0);
  EXPECT_EQ(p->GetNormalized(), p->DefaultValue);

  auto bare = param::New(1, "b").Build();
  EXPECT_EQ(bare->Min, 0);
  EXPECT_EQ(bare->Max, 1);
  EXPECT_EQ(bare->Flags, param::kCanAutomate);
  EXPECT_EQ(bare->StepCount, 0);
  EXPECT_EQ(bare->DefaultValue, 0);
}

TEST(ParameterBuild, ValidationErrors) {
  struct Case {
    const char* name;
    // The chained setters return a reference to the temporary from New, so std::move moves that
    // builder into the case instead of copying it.
    param::Builder builder;
    std::string message;
    std::vector<support::Error> sentinels;
  };
  // Errors are gathered and joined with newlines, not cut short at the first. Steps(5) on 0 to 10
  // fails because the span is 10. The case with a NaN bound expects no error at all.
  Case cases[] = {
      {"empty name then range",
       std::move(param::New(1, "").Range(1, 1)),
       "parameter name must not be empty\n\"\": min 1, max 1: parameter max must be greater than "
       "min",
       {param::ErrMissingName(), param::ErrInvalidRange()}},
      {"steps mismatch",
       std::move(param::New(1, "Len").Range(0, 10).Steps(5)),
       "\"Len\": range 0..10 does not span 5 steps: invalid step count",
       {param::ErrInvalidStepCount()}},
      {"setter errors first, field unchanged",
       std::move(param::New(1, "D").Steps(-3).Default(std::nan(""))),
       "step count -3: invalid step count\ndefault value NaN: invalid number",
       {param::ErrInvalidStepCount(), param::ErrInvalidNumber()}},
      {"NaN bound not reported as range", std::move(param::New(1, "N").Range(kNaN, 1)), "", {}},
      {"infinite span with log",
       std::move(param::New(1, "L").Range(0, kInf).Logarithmic(5)),
       "\"L\": logarithmic normalization requires a finite range span: parameter max must be "
       "greater than min",
       {param::ErrInvalidRange()}},
  };
  for (Case& c : cases) {
    param::BuildResult r = c.builder.TryBuild();
    // TryBuild hands out a parameter even when it reports errors.
    ASSERT_TRUE(r.Param) << c.name;
    EXPECT_EQ(r.Err.message(), c.message) << c.name;
    for (const auto& s : c.sentinels) EXPECT_TRUE(support::is(r.Err, s)) << c.name;
  }

  // Build hands out the same definition without the error.
  auto p = param::New(4, "").Range(1, 1).Build();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->ID, 4u);
  EXPECT_EQ(p->Min, 1);
  // The refused -1 leaves the earlier 4 in place.
  auto steps = param::New(1, "S").Steps(4).Steps(-1).Build();
  EXPECT_EQ(steps->StepCount, 4);
}

TEST(ParameterBuild, BuildsOnce) {
  param::Builder b = param::New(1, "x");
  EXPECT_TRUE(b.Build());
  // The first build gives the definition away, so a second one returns null. Setters on a spent
  // builder must still be harmless, as the next line checks.
  EXPECT_FALSE(b.Build());
  EXPECT_FALSE(b.ShortName("y").TryBuild().Param);
}

}  // namespace
