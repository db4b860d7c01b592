#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/format.h"

namespace {

TEST(Format, ShortestFloatReadsBack) {
  struct Case {
    double v;
    const char* want;
  } cases[] = {
      {441, "441"},
      {0.01, "0.01"},
      {44100, "44100"},
      {0, "0"},
      {-0.5, "-0.5"},
      {1e6, "1e+06"},
      {123456, "123456"},
      {1.5e-5, "1.5e-05"},
      {0.0001, "0.0001"},
      {1e21, "1e+21"},
      {1.0000001, "1.0000001"},
      {0.1 + 0.2, "0.30000000000000004"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "+Inf"},
      {-std::numeric_limits<double>::infinity(), "-Inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(support::formatFloat(c.v), c.want) << c.want;
    EXPECT_EQ(support::format("%v", c.v), c.want);
    EXPECT_EQ(support::format("%g", c.v), c.want);
    if (std::isfinite(c.v)) {
      EXPECT_EQ(std::stod(support::formatFloat(c.v)), c.v);
    }
  }
  EXPECT_EQ(support::format("%v", 1.0000001f), "1.0000001");
}

TEST(Format, Verbs) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {support::format("register class %d: plugin is nil", 1), "register class 1: plugin is nil"},
      {support::format("%q", "a\"b\\c\n"), R"("a\"b\\c\n")"},
      {support::format("%q", std::string("\xff"
                                         "é")),
       "\"\\xffé\""},
      {support::format("0x%08X", static_cast<uint32_t>(-1)), "0xFFFFFFFF"},
      {support::format("0x%08X", 0x1Au), "0x0000001A"},
      {support::format("%.2f %.0f", 50.0, 441.0), "50.00 441"},
      {support::format("%s=%v %v", "on", true, -3), "on=true -3"},
      {support::format("100%%"), "100%"},
      {support::format("%d %d"), "%!d(MISSING) %!d(MISSING)"},
      {support::format("%5d|%-3s|", 42, "x"), "   42|x  |"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, ErrorfWrapsEveryW) {
  support::Error a = support::newError("first");
  support::Error b = support::newError("second");
  support::Error other = support::newError("other");
  support::Error e = support::errorf("%q: %w then %w", "x", a, b);
  EXPECT_EQ(e.message(), "\"x\": first then second");
  EXPECT_TRUE(support::is(e, a));
  EXPECT_TRUE(support::is(e, b));
  EXPECT_FALSE(support::is(e, other));
  // %v prints without keeping the error testable.
  EXPECT_FALSE(support::is(support::errorf("%v", a), a));
}

}  // namespace
