// The wheel and the keyboard on dials and switches, and Tab focus.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/panelkit/delay_fixture.h"

namespace {

using editortest::begin;
using editortest::end;
using editortest::ParamCall;
using editortest::perform;
using native::ModShift;
using paneltest::DelayFixture;
using paneltest::key;
using paneltest::kFeedbackKnob;
using paneltest::kInvertTrack;
using paneltest::wheel;

// Every row starts from a fresh fixture at 0.5, so no wheel remainder or earlier gesture carries
// over.
TEST(WheelTest, ANotchIsOnePercentOfAContinuousDial) {
  struct Case {
    const char* name;
    double dy, dx;
    native::ModSet mods;
    // A plain notch adds 0.01 and a Shift notch 0.001. With Shift the sideways axis counts too,
    // and there dx = -1 means up, hence 0.501.
    double want;
  } cases[] = {
      {"one notch up", 1, 0, 0, 0.51},
      {"one notch down", -1, 0, 0, 0.49},
      {"Shift: a tenth", 1, 0, ModShift, 0.501},
      {"Shift, sideways to the left", 0, -1, ModShift, 0.501},
      {"sideways without Shift", 0, 1, 0, 0.5},
  };
  for (const Case& c : cases) {
    DelayFixture f;
    f.params->values[paneltest::kFeedback] = 0.5;
    // The dial takes the event even when the value stays put, as with the sideways turn without
    // Shift.
    EXPECT_TRUE(f.send(wheel(kFeedbackKnob.x, kFeedbackKnob.y, c.dy, c.dx, c.mods))) << c.name;
    EXPECT_DOUBLE_EQ(f.value(paneltest::kFeedback), c.want) << c.name;
    // A change is one complete gesture of begin, perform and end, so three calls; an unchanged
    // value must not open a gesture at all.
    EXPECT_EQ(f.params->calls.size(), c.want == 0.5 ? 0u : 3u) << c.name;
  }
  // Over the value box too; from 0 one notch reads 1 %.
  DelayFixture f;
  // 38 units below the dial's centre lies its value box, which turns the same parameter.
  EXPECT_TRUE(f.send(wheel(kFeedbackKnob.x, kFeedbackKnob.y + 38, 1)));
  EXPECT_EQ(f.params->calls, (std::vector<ParamCall>{begin(paneltest::kFeedback),
                                                     perform(paneltest::kFeedback, 0.01),
                                                     end(paneltest::kFeedback)}));
  EXPECT_EQ(f.widget(1).data().shown(f.value(paneltest::kFeedback)), "1 %");
}

// Fractions of a notch add up inside the dial until they make a whole one, which then moves the
// value by one Step of 0.25.
TEST(WheelTest, QuarterNotchesMoveASteppedDialEveryFourthEvent) {
  paneltest::Fixture f;
  auto p = f.panel(panelkit::Controls(
      panelkit::Dial{.Common = {.ID = paneltest::kMix, .Step = 0.25}, .X = 50, .Y = 50}));
  p->Attach(&f.window);
  // The value expected after each event. It starts at the default 0.5; the fourth quarter
  // completes a notch and gives 0.75, the eighth gives 1.
  const double up[] = {0.5, 0.5, 0.5, 0.75, 0.75, 0.75, 0.75, 1};
  for (double want : up) {
    EXPECT_TRUE(p->Event(wheel(50, 50, 0.25)));
    EXPECT_EQ(f.params->values[paneltest::kMix], want);
  }
  // The remainder counts toward zero both ways: -0.75 turns nothing yet.
  for (int i = 0; i < 3; ++i) p->Event(wheel(50, 50, -0.25));
  EXPECT_EQ(f.params->values[paneltest::kMix], 1);
  p->Event(wheel(50, 50, -0.25));
  EXPECT_EQ(f.params->values[paneltest::kMix], 0.75);
  // Nine calls are three gestures of three calls, so the quarter notches that only add to the
  // remainder report nothing to the host.
  EXPECT_EQ(f.params->calls.size(), 9u);  // three gestures
}

// A false result leaves the event to the host, while true means it was taken without effect. The
// first two wheels are left, the later ones on the dial are swallowed.
TEST(WheelTest, WhenTheWheelDoesNothing) {
  DelayFixture f;
  EXPECT_FALSE(f.send(wheel(10, 10, 1)));                                  // over nothing
  EXPECT_FALSE(f.send(wheel(kInvertTrack.x + 4, kInvertTrack.y + 4, 1)));  // a switch
  EXPECT_TRUE(f.send(wheel(kFeedbackKnob.x, kFeedbackKnob.y, 0)));
  EXPECT_TRUE(f.send(wheel(kFeedbackKnob.x, kFeedbackKnob.y, NAN)));
  // A real notch after the zero and NaN ones takes the value from 0 to 0.01, which the last check
  // relies on. Had NaN entered the remainder, that check would fail.
  f.send(wheel(kFeedbackKnob.x, kFeedbackKnob.y, 1));
  f.params->calls.clear();

  // While the button is down the wheel must not add a perform to the open gesture, so the recorded
  // calls are just the begin of this press and the end of its release.
  f.send(paneltest::press(kFeedbackKnob.x, kFeedbackKnob.y));  // held
  EXPECT_TRUE(f.send(wheel(kFeedbackKnob.x, kFeedbackKnob.y, 1)));
  f.send(paneltest::release(kFeedbackKnob.x, kFeedbackKnob.y));
  // Pressing the value box opens an entry instead of a gesture and adds no calls. With the entry
  // open, the wheel over the dial is taken but changes nothing.
  f.send(paneltest::press(kFeedbackKnob.x, kFeedbackKnob.y + 38));  // an entry
  EXPECT_TRUE(f.send(wheel(kFeedbackKnob.x, kFeedbackKnob.y, 1)));
  EXPECT_EQ(f.params->calls,
            (std::vector<ParamCall>{begin(paneltest::kFeedback), end(paneltest::kFeedback)}));
  EXPECT_DOUBLE_EQ(f.value(paneltest::kFeedback), 0.01);
}

// A focused dial: Feedback (continuous, at 50 %) and Delay Length (44100
// steps, at 441 samples).
TEST(KeysTest, ArrowsPagesHomeAndEndOnAFocusedDial) {
  // Each key is tried on both dials. Without steps an arrow moves 0.01 and a page 0.1; with 44100
  // steps an arrow moves one step and a page a tenth of the range, 4410.
  struct Case {
    native::Key key;
    native::ModSet mods;
    double feedback;  // normalised
    double samples;
  } cases[] = {
      {native::KeyRight, 0, 0.51, 442},
      {native::KeyUp, 0, 0.51, 442},
      {native::KeyLeft, 0, 0.49, 440},
      {native::KeyDown, 0, 0.49, 440},
      {native::KeyUp, ModShift, 0.501, 442},  // Shift is finer only without steps
      {native::KeyPageUp, 0, 0.6, 441 + 4410},
      {native::KeyPageDown, 0, 0.4, 0},  // 441 - 4410, clamped
      {native::KeyHome, 0, 0, 0},
      {native::KeyEnd, 0, 1, 44100},
  };
  for (const Case& c : cases) {
    DelayFixture f;
    f.params->values[paneltest::kFeedback] = 0.5;
    f.panel->setFocus(&f.widget(1));
    EXPECT_TRUE(f.send(key(c.key, c.mods))) << int(c.key);
    EXPECT_DOUBLE_EQ(f.value(paneltest::kFeedback), c.feedback) << int(c.key);
    f.panel->setFocus(&f.widget(0));
    EXPECT_TRUE(f.send(key(c.key, c.mods))) << int(c.key);
    // The plain value is computed back from the normalised one, so it is rounded to a whole sample
    // before comparing.
    EXPECT_EQ(std::round(f.plain(paneltest::kDelayLength)), c.samples) << int(c.key);
    // Three calls for each dial, the clamped page down included.
    EXPECT_EQ(f.params->calls.size(), 6u) << int(c.key);  // two discrete gestures
  }
}

// The rows share one fixture and depend on their order: invert is the running state, set to 1 by
// Enter and back to 0 by Space after Tab. A new row must continue from the value before it.
TEST(KeysTest, KeysASwitchTakesAndKeysLeftToTheHost) {
  DelayFixture f;
  panelkit::Panel& p = *f.panel;
  // Leaves an event with a blank as its character but no named key. The switch takes it after Tab,
  // yet does not toggle.
  native::Event keypadSpace = paneltest::typed(' ');
  keypadSpace.Key = native::KeyNone;  // carries a blank but is no named key
  struct Case {
    const char* name;
    size_t focus;  // 9: none
    bool tabbed;
    native::Event e;
    bool used;
    double invert;  // afterwards
  } cases[] = {
      {"Enter toggles", 2, false, key(native::KeyEnter), true, 1},
      {"arrows do not turn it", 2, false, key(native::KeyRight), false, 1},
      {"nor Home", 2, false, key(native::KeyHome), false, 1},
      {"Space without Tab focus", 2, false, key(native::KeySpace), false, 1},
      {"Space after Tab toggles", 2, true, key(native::KeySpace), true, 0},
      {"another blank after Tab", 2, true, keypadSpace, true, 0},
      {"a letter", 2, true, paneltest::typed('q'), false, 0},
      {"Space on a dial", 1, true, key(native::KeySpace), false, 0},
      {"Control held", 1, false, key(native::KeyUp, native::ModControl), false, 0},
      {"Alt held", 1, false, key(native::KeyUp, native::ModAlt), false, 0},
      {"no focus", 9, false, key(native::KeyUp), false, 0},
  };
  for (const Case& c : cases) {
    p.setFocus(c.focus == 9 ? nullptr : &f.widget(c.focus), c.tabbed);
    EXPECT_EQ(f.send(c.e), c.used) << c.name;
    EXPECT_EQ(f.value(paneltest::kInvertFeedback), c.invert) << c.name;
  }
  // Widget 1 had the focus in the rows with Space, Control and Alt, so this shows that none of
  // them turned the dial.
  EXPECT_EQ(f.value(paneltest::kFeedback), 0);
}

// Enabled is asked again as events arrive: flipping the captured flag makes the same dial usable
// without rebuilding the panel.
TEST(KeysTest, ADisabledOrHeldWidgetTakesNoKeys) {
  paneltest::Fixture f;
  bool on = false;
  auto p = f.panel(panelkit::Controls(panelkit::Dial{
      .Common = {.ID = paneltest::kMix, .Enabled = [&] { return on; }}, .X = 50, .Y = 50}));
  p->Attach(&f.window);
  p->setFocus(p->widgets().at(0).get());
  EXPECT_FALSE(p->Event(key(native::KeyUp)));
  on = true;
  // The press is never released, so the gesture stays open. Tab is refused as well, which keeps
  // the focus from leaving a dial in mid-drag, and the only call recorded is the begin.
  p->Event(paneltest::press(50, 50));
  EXPECT_FALSE(p->Event(key(native::KeyUp)));
  EXPECT_FALSE(p->Event(key(native::KeyTab)));
  EXPECT_EQ(f.params->calls, std::vector<ParamCall>{begin(paneltest::kMix)});
}

TEST(FocusTest, TabWalksTheControlsInOrderAndWraps) {
  DelayFixture f;
  panelkit::Panel& p = *f.panel;
  // Turns the focused pointer into its place in the widget list, or -1 when nothing has the focus.
  auto index = [&] {
    for (size_t i = 0; i < p.widgets().size(); ++i) {
      if (p.widgets()[i].get() == p.focused()) return static_cast<int>(i);
    }
    return -1;
  };
  std::vector<int> order;
  // Five widgets and six Tabs: the first goes from no focus to widget 0, the sixth wraps back to
  // it.
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(f.send(key(native::KeyTab)));
    order.push_back(index());
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 0}));
  EXPECT_TRUE(p.tabbed());
  // Backwards from 0 wraps to 4; Shift with Tab then steps to 3, so both forms walk the same way.
  EXPECT_TRUE(f.send(key(native::KeyBackTab)));
  EXPECT_EQ(index(), 4);
  EXPECT_TRUE(f.send(key(native::KeyTab, ModShift)));
  EXPECT_EQ(index(), 3);

  // From no focus, backwards starts at the last.
  p.setFocus(nullptr);
  f.send(key(native::KeyBackTab));
  EXPECT_EQ(index(), 4);
  // A press takes the Tab flag away.
  f.send(paneltest::press(kFeedbackKnob.x, kFeedbackKnob.y));
  EXPECT_FALSE(p.tabbed());
  EXPECT_EQ(index(), 1);
}

// The middle dial has no Enabled callback; it is skipped because the fixture makes its parameter
// read-only. The walk therefore goes 0, 2, 0.
TEST(FocusTest, TabSkipsDisabledWidgetsAndStaysWhenNoneQualifies) {
  paneltest::Fixture f;
  bool on = true;
  auto p = f.panel(panelkit::Controls(
      panelkit::Dial{.Common = {.ID = paneltest::kMix, .Enabled = [&] { return on; }}},
      panelkit::Dial{.Common = {.ID = paneltest::kLocked}},
      panelkit::Dial{.Common = {.ID = paneltest::kGain, .Enabled = [&] { return on; }}}));
  p->Attach(&f.window);
  std::vector<panelkit::widget*> order;
  for (int i = 0; i < 3; ++i) {
    p->Event(key(native::KeyTab));
    order.push_back(p->focused());
  }
  EXPECT_EQ(order, (std::vector<panelkit::widget*>{p->widgets()[0].get(), p->widgets()[2].get(),
                                                   p->widgets()[0].get()}));
  // With no candidate left, Tab is still taken, but the focus stays on widget 0 even though that
  // is now disabled, and no repaint is asked for.
  on = false;
  const int invalidates = f.window.invalidates;
  EXPECT_TRUE(p->Event(key(native::KeyTab)));
  EXPECT_EQ(p->focused(), p->widgets()[0].get());
  EXPECT_EQ(f.window.invalidates, invalidates);
}

}  // namespace
