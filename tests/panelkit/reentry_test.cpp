// A window or a host that detaches the panel from inside a call: the
// operation stops there (no call reaches the window or the host after the
// detach, no gesture is left open) and the panel works once attached again.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/panelkit/delay_fixture.h"

namespace {

using editortest::ParamCall;
using paneltest::control;
using paneltest::DelayFixture;
using paneltest::key;
using paneltest::kFeedbackKnob;
using paneltest::kWetKnob;
using paneltest::press;
using paneltest::valueBox;

using Hook = std::function<void()>;

// These helpers choose the call from inside which the detach will happen. They share one signature
// so that the table below can name them as plain function pointers.
void onCapture(DelayFixture& f, Hook h) { f.window.onCapture = std::move(h); }
void onFocus(DelayFixture& f, Hook h) { f.window.onFocus = std::move(h); }
void onInvalidate(DelayFixture& f, Hook h) { f.window.onInvalidate = std::move(h); }
void onCopy(DelayFixture& f, Hook h) { f.window.onCopy = std::move(h); }
void onBegin(DelayFixture& f, Hook h) { f.params->onBegin = std::move(h); }

void nothing(DelayFixture&) {}
// Sets the focus directly, so an arrow key reaches the knob with no gesture open and no earlier
// click.
void focusFeedback(DelayFixture& f) { f.panel->setFocus(&f.widget(1)); }
// Leaves an entry open whose text differs from the current value, so applying it has to go through
// begin-edit. The second added to the clock keeps a later press from pairing with this one as a
// double-click.
void typeIntoFeedback(DelayFixture& f) {
  const paneltest::At box = valueBox(kFeedbackKnob);
  f.send(press(box.x, box.y));
  f.type(U"25");
  f.clock.advance(1000);
}
// Same press as pressFeedback, but used as a setup: it runs before the hook is armed, so its own
// begin-edit and grab cannot set the hook off.
void holdFeedback(DelayFixture& f) { f.send(press(kFeedbackKnob.x, kFeedbackKnob.y)); }

void pressFeedback(DelayFixture& f) { f.send(press(kFeedbackKnob.x, kFeedbackKnob.y)); }
void pressFeedbackBox(DelayFixture& f) {
  const paneltest::At box = valueBox(kFeedbackKnob);
  f.send(press(box.x, box.y));
}

// Comparing the number of begins with the number of ends shows whether a gesture was left open,
// whichever parameter it belonged to.
int count(const std::vector<ParamCall>& calls, ParamCall::Kind k) {
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [k](const ParamCall& c) { return c.kind == k; }));
}

// Each case runs setup, arms the hook, then acts. The hook detaches the panel in the middle of the
// act and notes the call counts, and those must not have grown once the act returns.
TEST(ReentryTest, ADetachInsideACallStopsTheOperation) {
  struct Case {
    const char* name;
    void (*setup)(DelayFixture&);
    void (*arm)(DelayFixture&, Hook);
    std::function<void(DelayFixture&)> act;
  } cases[] = {
      {"pointer grab on a knob press", nothing, onCapture, pressFeedback},
      {"keyboard focus on a knob press", nothing, onFocus, pressFeedback},
      {"keyboard focus on a value box press", nothing, onFocus, pressFeedbackBox},
      {"begin-edit on a knob press", nothing, onBegin, pressFeedback},
      {"begin-edit on an arrow key", focusFeedback, onBegin,
       [](DelayFixture& f) { f.send(key(native::KeyUp)); }},
      {"begin-edit on Enter in the entry", typeIntoFeedback, onBegin,
       [](DelayFixture& f) { f.send(key(native::KeyEnter)); }},
      {"begin-edit on a press that applies the entry", typeIntoFeedback, onBegin,
       [](DelayFixture& f) { f.send(press(kWetKnob.x, kWetKnob.y)); }},
      {"begin-edit on Tab that applies the entry", typeIntoFeedback, onBegin,
       [](DelayFixture& f) { f.send(key(native::KeyTab)); }},
      {"begin-edit on focus loss that applies the entry", typeIntoFeedback, onBegin,
       [](DelayFixture& f) { f.send(paneltest::focusOut()); }},
      {"begin-edit on a double-click reset", holdFeedback, onBegin,
       [](DelayFixture& f) {
         f.send(paneltest::release(kFeedbackKnob.x, kFeedbackKnob.y));
         // Moves the value off its default of 0, so that the reset has something to change and
         // reaches begin-edit. The clock stands still, so this press is the second click.
         f.params->values[paneltest::kFeedback] = 0.4;
         f.send(press(kFeedbackKnob.x, kFeedbackKnob.y));
       }},
      {"clipboard copy on Control+X", typeIntoFeedback, onCopy,
       [](DelayFixture& f) {
         // Selects the whole text first, so that the cut has something to copy.
         f.send(control('a'));
         f.send(control('x'));
       }},
      {"invalidate on a press", nothing, onInvalidate, pressFeedback},
      {"invalidate on a drag step", holdFeedback, onInvalidate,
       [](DelayFixture& f) {
         // The first move triggers the detach through its repaint. The second arrives with no knob
         // held and must add no call, even if the panel is attached again.
         f.send(paneltest::move(kFeedbackKnob.x, kFeedbackKnob.y - 50));
         f.send(paneltest::move(kFeedbackKnob.x, kFeedbackKnob.y - 100));
       }},
      {"invalidate on focus loss", typeIntoFeedback, onInvalidate,
       [](DelayFixture& f) { f.send(paneltest::focusOut()); }},
  };
  // With reattach the interrupted operation finds a window in place when it resumes, so a check
  // for a null window would not stop it; it has to notice that its session has ended.
  for (bool reattach : {false, true}) {
    for (const Case& c : cases) {
      const std::string name = std::string(c.name) + (reattach ? ", attached again" : "");
      DelayFixture f;
      c.setup(f);
      bool fired = false;
      int windowCalls = 0;
      size_t paramCalls = 0;
      c.arm(f, [&] {
        // Later calls must not detach again or take new counts, since that would hide the very
        // calls the test looks for. The flag is set before Detach because Detach and Attach may
        // reach the same hook.
        if (fired) return;
        fired = true;
        f.panel->Detach();
        if (reattach) f.panel->Attach(&f.window);
        // Counted after the detach and any attach, so the end-edit and pointer release they cause
        // belong to the baseline.
        windowCalls = f.window.calls();
        paramCalls = f.params->calls.size();
      });
      c.act(f);
      // If the hook never ran, the baselines are still 0 and the checks below would say nothing
      // about a detach.
      ASSERT_TRUE(fired) << name;
      EXPECT_EQ(f.window.calls(), windowCalls) << name;
      EXPECT_EQ(f.params->calls.size(), paramCalls) << name;
      EXPECT_EQ(f.panel->held(), nullptr) << name;
      EXPECT_FALSE(f.panel->entry().has_value()) << name;
      EXPECT_FALSE(f.panel->drag().Active()) << name;
      EXPECT_EQ(count(f.params->calls, ParamCall::Kind::Begin),
                count(f.params->calls, ParamCall::Kind::End))
          << name;

      // Usable again: a knob press holds, a drag reaches the host.
      f.window.onCapture = f.window.onFocus = f.window.onInvalidate = f.window.onCopy = nullptr;
      // The hooks refer to locals declared after the fixture, which are gone before it is
      // destroyed.
      f.params->onBegin = nullptr;
      if (!reattach) f.panel->Attach(&f.window);
      f.params->calls.clear();
      // One case has already pressed this same knob, and without the pause the next press could
      // count as its double-click.
      f.clock.advance(1000);
      EXPECT_TRUE(f.send(press(kWetKnob.x, kWetKnob.y))) << name;
      // 100 down is half the range, which takes the value from 1 to 0.5.
      EXPECT_TRUE(f.send(paneltest::move(kWetKnob.x, kWetKnob.y + 100))) << name;
      EXPECT_TRUE(f.send(paneltest::release(kWetKnob.x, kWetKnob.y + 100))) << name;
      EXPECT_EQ(f.params->calls,
                (std::vector<ParamCall>{editortest::begin(paneltest::kWetMix),
                                        editortest::perform(paneltest::kWetMix, 0.5),
                                        editortest::end(paneltest::kWetMix)}))
          << name;
    }
  }
}

}  // namespace
