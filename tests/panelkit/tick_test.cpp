// The tick's repaint decision: a look that differs from the painted one
// invalidates the window, an unchanged panel does not.
#include <gtest/gtest.h>

#include "tests/panelkit/delay_fixture.h"

namespace {

using paneltest::DelayFixture;

// Ticks once and says whether the tick invalidated; then "paints".
bool tickRepaints(DelayFixture& f) {
  // The fixture's window counts invalidations, so comparing the count before and after isolates
  // what this one Tick did.
  const int before = f.window.invalidates;
  f.panel->Tick();
  const bool repaint = f.window.invalidates != before;
  // Makes the present look the painted one. Without it the next Tick would still compare with the
  // older look and ask for a repaint again.
  f.panel->MarkPainted();
  return repaint;
}

TEST(TickTest, ChangesBehindThePanelRepaintWithinOneTick) {
  struct Case {
    const char* name;
    std::function<void(DelayFixture&)> change;
    bool repaint;
  } cases[] = {
      {"nothing", [](DelayFixture&) {}, false},
      {"automation", [](DelayFixture& f) { f.params->values[paneltest::kFeedback] = 0.3; }, true},
      {"a program switch",
       [](DelayFixture& f) {
         f.params->values[paneltest::kDelayLength] = 0.5;
         f.params->values[paneltest::kWetMix] = 0.2;
       },
       true},
      {"the same value written again",
       [](DelayFixture& f) {
         f.params->values[paneltest::kWetMix] = f.params->values[paneltest::kWetMix];
       },
       false},
      {"focus", [](DelayFixture& f) { f.panel->setFocus(&f.widget(3)); }, true},
      {"an open entry", [](DelayFixture& f) { f.panel->openEntry(f.widget(0)); }, true},
  };
  for (const Case& c : cases) {
    DelayFixture f;
    EXPECT_TRUE(tickRepaints(f)) << c.name;  // the first tick after attaching
    // Settles the panel first, so that a repaint after the change can only come from the change.
    EXPECT_FALSE(tickRepaints(f)) << c.name;
    c.change(f);
    EXPECT_EQ(tickRepaints(f), c.repaint) << c.name;
    // One change costs one repaint: once painted, the new look is the reference.
    EXPECT_FALSE(tickRepaints(f)) << c.name;
  }
}

TEST(TickTest, EditingTheEntryOrEnablingAControlRepaints) {
  paneltest::Fixture f;
  // The Enabled callback captures this by reference, so it is declared before the panel that calls
  // it.
  bool on = true;
  auto p = f.panel(panelkit::Controls(
      panelkit::Dial{.Common = {.ID = paneltest::kMix, .Enabled = [&] { return on; }}}));
  p->Attach(&f.window);
  // Marking the panel painted right after attaching takes the place of the first repaint, which is
  // why the first check below expects none.
  p->MarkPainted();
  auto repaints = [&] {
    const int before = f.window.invalidates;
    p->Tick();
    p->MarkPainted();
    return f.window.invalidates != before;
  };
  EXPECT_FALSE(repaints());
  on = false;
  EXPECT_TRUE(repaints());
  on = true;
  EXPECT_TRUE(repaints());
  p->openEntry(*p->widgets().at(0));
  EXPECT_TRUE(repaints());
  p->Event(paneltest::typed('4'));
  EXPECT_TRUE(repaints());
  // The text stays "the same" here, so the caret position must be part of the look that Tick
  // compares.
  p->Event(paneltest::key(native::KeyLeft));
  EXPECT_TRUE(repaints());  // only the caret moved
  EXPECT_FALSE(repaints());

  // Detached: nothing to repaint.
  p->Detach();
  // A change that would repaint an attached panel, so the unchanged count below is due to the
  // detaching.
  f.params->values[paneltest::kMix] = 0.9;
  const int before = f.window.invalidates;
  p->Tick();
  EXPECT_EQ(f.window.invalidates, before);
}

}  // namespace
