// Building a panel from a layout: parameters resolved, steps from Step, the
// dial and switch defaults, and New's three messages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "panelkit/dial.h"
#include "panelkit/layout_errors.h"
#include "panelkit/toggle.h"
#include "tests/panelkit/panel_fixture.h"

namespace {

using panelkit::Common;
using panelkit::Controls;
using panelkit::Dial;
using panelkit::Switch;
using paneltest::Fixture;

// Both layouts start with a dial on a known parameter, so the build has to fail on the second
// control after the first one resolved.
TEST(BuildTest, AnUnknownIdNamesTheLayoutAndTheId) {
  Fixture f;
  // The title is expected in escaped quotes: Say "hi" shows up in the message with a backslash
  // before each inner quote.
  struct Case {
    std::string title;
    std::string message;
  } cases[] = {
      {"Corvel", "panelkit: \"Corvel\" has no parameter 9"},
      {"Say \"hi\"", "panelkit: \"Say \\\"hi\\\"\" has no parameter 9"},
  };
  for (const Case& c : cases) {
    panelkit::NewResult r = f.build(
        {.Title = c.title,
         .Controls = Controls(Dial{.Common = {.ID = paneltest::kMix}}, Dial{.Common = {.ID = 9}})});
    EXPECT_EQ(r.Err.message(), c.message);
    EXPECT_TRUE(support::is(r.Err, panelkit::ErrNoParameter()));
    // An error comes with a null panel, never with one holding only the controls built before the
    // failure.
    EXPECT_EQ(r.Panel, nullptr);
  }
}

// The step count is the parameter's range divided by Step, and the division must come out whole.
// Mix spans 1, so 0.25 gives 4 steps, while 0.3 would give 3.33 and is refused. Time spans 5000,
// so 0.5 gives 10000. At 1e-12 Mix would need 1e12 steps, far beyond the int32 limit of about
// 2.1e9.
TEST(BuildTest, StepsComeFromStepOrTheParameter) {
  Fixture f;
  const std::string refused = "panelkit: the step %s does not divide the range of \"Mix\"";
  struct Case {
    uint32_t id;
    double step;
    int32_t steps;      // when it builds
    const char* shown;  // %g of the step when it is refused
  } cases[] = {
      {paneltest::kMix, 0.25, 4, nullptr},  {paneltest::kMix, 1, 1, nullptr},
      {paneltest::kMix, 0.1, 10, nullptr},  {paneltest::kTime, 0.5, 10000, nullptr},
      {paneltest::kMix, 0, 0, nullptr},  // the parameter's own: continuous
      {paneltest::kInvert, 0, 1, nullptr},  {paneltest::kMix, 0.3, 0, "0.3"},
      {paneltest::kMix, 2, 0, "2"},  // fewer than one step
      {paneltest::kMix, -0.25, 0, "-0.25"}, {paneltest::kMix, std::nan(""), 0, "NaN"},
      {paneltest::kMix, 1e-12, 0, "1e-12"},  // more steps than an int32 holds
  };
  for (const Case& c : cases) {
    panelkit::NewResult r = f.build(
        {.Title = "Corvel", .Controls = Controls(Dial{.Common = {.ID = c.id, .Step = c.step}})});
    // A null shown marks a case that must build. The ASSERT leaves the whole test on an unexpected
    // error, before the null panel could be dereferenced.
    if (!c.shown) {
      ASSERT_FALSE(r.Err) << c.step << ": " << r.Err.message();
      EXPECT_EQ(r.Panel->widgets().at(0)->data().steps, c.steps) << c.step;
      continue;
    }
    std::string want = refused;
    want.replace(want.find("%s"), 2, c.shown);
    EXPECT_EQ(r.Err.message(), want);
    EXPECT_TRUE(support::is(r.Err, panelkit::ErrStep()));
    EXPECT_EQ(r.Panel, nullptr);
  }
}

// Each half on its own is refused with the same error, so a missing At and a missing Place are
// both tried.
TEST(BuildTest, ADialNeedsBothPlaceAndAtOrNeither) {
  Fixture f;
  auto half = [](double v) { return v / 2; };
  panelkit::NewResult r =
      f.build({.Controls = Controls(Dial{.Common = {.ID = paneltest::kMix}, .Place = half})});
  EXPECT_EQ(r.Err.message(), "panelkit: the dial of \"Mix\" needs both Place and At");
  EXPECT_TRUE(support::is(r.Err, panelkit::ErrPlaceAt()));
  r = f.build({.Controls = Controls(Dial{.Common = {.ID = paneltest::kTime}, .At = half})});
  EXPECT_EQ(r.Err.message(), "panelkit: the dial of \"Time\" needs both Place and At");

  auto p = f.panel(Controls(Dial{.Common = {.ID = paneltest::kMix}},
                            Dial{.Common = {.ID = paneltest::kMix}, .Place = half, .At = half}));
  // The cast is unchecked: it relies on a Dial in the layout having become a panelkit::dial at the
  // same index. With neither function given, place and at return their argument unchanged.
  auto& plain = static_cast<panelkit::dial&>(*p->widgets().at(0));
  EXPECT_EQ(plain.place(0.3), 0.3);
  EXPECT_EQ(plain.at(0.7), 0.7);
  EXPECT_EQ(static_cast<panelkit::dial&>(*p->widgets().at(1)).place(0.5), 0.25);
}

// Controls are checked one after the other, each completely. If all ids were looked up before any
// step, the unknown id 9 would win over the bad step of the first dial.
TEST(BuildTest, TheFirstErrorWins) {
  Fixture f;
  panelkit::NewResult r =
      f.build({.Title = "Corvel",
               .Controls = Controls(Dial{.Common = {.ID = paneltest::kMix, .Step = 0.3}},
                                    Dial{.Common = {.ID = 9}})});
  EXPECT_TRUE(support::is(r.Err, panelkit::ErrStep()));
  EXPECT_FALSE(support::is(r.Err, panelkit::ErrNoParameter()));
}

// Without a Radius the dial gets 24, and without a ValueY its value sits 14 below the knob's edge:
// 93 + 24 + 14 = 131. The box is 20 high and centred on the dial's X and on ValueY. For the second
// dial 16 + 2 * 10 is only 36, so the minimum width applies and the box starts at 50 - 28 = 22.
TEST(BuildTest, DialGeometryDefaults) {
  Fixture f;
  auto p = f.panel(Controls(Dial{.Common = {.ID = paneltest::kMix}, .X = 100, .Y = 93},
                            Dial{.Common = {.ID = paneltest::kMix},
                                 .X = 50,
                                 .Y = 40,
                                 .Radius = 10,
                                 .ValueY = 70,
                                 .Low = "0",
                                 .High = "1"}));
  auto& d = static_cast<panelkit::dial&>(*p->widgets().at(0));
  EXPECT_EQ(d.r, 24);
  EXPECT_EQ(d.valueY, 93 + 24 + 14);
  EXPECT_EQ(d.field().box, (panelkit::rect{100 - 32, 131 - 10, 64, 20}));  // 16 + 2r wide
  EXPECT_TRUE(d.field().has);
  auto& small = static_cast<panelkit::dial&>(*p->widgets().at(1));
  EXPECT_EQ(small.field().box, (panelkit::rect{50 - 28, 60, 56, 20}));  // at least 56 wide
  EXPECT_EQ(small.low, "0");
  EXPECT_EQ(small.high, "1");
}

// A dial on Time with Step 0.5 would have 10000 steps; the switch still has one. Its snap rounds
// to the nearer end, with the midpoint 0.5 going up to 1.
TEST(BuildTest, ASwitchHasTwoPositionsWhateverItsParameter) {
  Fixture f;
  auto p = f.panel(Controls(Switch{.Common = {.ID = paneltest::kMix}, .X = 164, .Y = 150},
                            Switch{.Common = {.ID = paneltest::kTime, .Step = 0.5}}));
  for (auto& w : p->widgets()) {
    const panelkit::base& b = w->data();
    EXPECT_EQ(b.steps, 1);
    EXPECT_EQ(b.snap(0.4), 0);
    EXPECT_EQ(b.snap(0.5), 1);
    EXPECT_FALSE(w->field().has);
  }
  auto& t = static_cast<panelkit::toggle&>(*p->widgets().at(0));
  EXPECT_EQ(t.x, 164);
  EXPECT_EQ(t.y, 150);
}

TEST(BuildTest, ALocalParameterIsUsedInsteadOfTheSource) {
  Fixture f;
  // The panel keeps this very pointer, so the parameter has to outlive it. Declaring local before
  // p ensures that, since p is destroyed first.
  auto local = param::New(77, "Zoom").Range(0, 4).Steps(4).Build();
  auto p = f.panel(Controls(Dial{.Common = {.ID = 77, .Local = local.get()}}));
  const panelkit::base& b = p->widgets().at(0)->data();
  EXPECT_EQ(b.param, local.get());
  EXPECT_EQ(b.steps, 4);
  EXPECT_EQ(b.label(), "Zoom");
}

}  // namespace
