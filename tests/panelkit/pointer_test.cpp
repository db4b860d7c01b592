// The pointer on the panel: hit testing, knob drags as one host gesture,
// the double-click reset, presses on switches and empty space.
#include <gtest/gtest.h>

#include "panelkit/text_faces.h"
#include "tests/panelkit/delay_fixture.h"

namespace {

using editortest::begin;
using editortest::end;
using editortest::ParamCall;
using editortest::perform;
using native::ModShift;
using panelkit::partControl;
using panelkit::partNone;
using panelkit::partValue;
using paneltest::DelayFixture;
using paneltest::kFeedbackKnob;
using paneltest::kInvertTrack;
using paneltest::move;
using paneltest::press;
using paneltest::release;

// The points sit close to the edges of a round knob, a value box and a switch with its caption.
// The caption is measured with the panel's own text function, so the expected right edge of the
// switch follows the font instead of a fixed number.
TEST(PointerTest, HitsTheKnobTheValueBoxAndTheSwitch) {
  DelayFixture f;
  const double caption = panelkit::textWidth(false, "Invert Feedback", 12);
  struct Case {
    double x, y;
    size_t widget;  // 9: none
    panelkit::part part;
  } cases[] = {
      {220, 93, 1, partControl},
      {220 + 28, 93, 1, partControl},  // r + 4
      {220, 93 - 28, 1, partControl},
      {220 + 28.01, 93, 9, partNone},
      {220 - 32, 121, 1, partValue},  // left and top edges are inside
      {220 + 31.9, 140.9, 1, partValue},
      {220 + 32, 125, 9, partNone},
      {220, 141, 9, partNone},
      {162, 147, 2, partControl},  // the switch from (X - 2, Y - 3)
      {162 + 38 + caption - 0.1, 168.9, 2, partControl},
      {162 + 38 + caption, 150, 9, partNone},
      {161.9, 150, 9, partNone},
      {10, 10, 9, partNone},
  };
  for (const Case& c : cases) {
    const panelkit::hitResult h = f.panel->hitAt(c.x, c.y);
    // Index 9 has to become a null pointer before the lookup, because it stands for a miss and not
    // for a widget of the fixture.
    EXPECT_EQ(h.w, c.widget == 9 ? nullptr : &f.widget(c.widget)) << c.x << ", " << c.y;
    EXPECT_EQ(h.p, c.part) << c.x << ", " << c.y;
  }
}

// Three dials share one position, so the first usable one takes the hit. While on is false that is
// the third: the second is passed over too, although it has no Enabled callback. The callback is
// asked again at hit time, so changing on is enough to bring the first dial back.
TEST(PointerTest, ADisabledWidgetLetsTheNextOneBeHit) {
  paneltest::Fixture f;
  bool on = false;
  auto p = f.panel(panelkit::Controls(
      panelkit::Dial{.Common = {.ID = paneltest::kMix, .Enabled = [&] { return on; }}, .X = 50},
      panelkit::Dial{.Common = {.ID = paneltest::kLocked}, .X = 50},
      panelkit::Dial{.Common = {.ID = paneltest::kGain}, .X = 50}));
  EXPECT_EQ(p->hitAt(50, 0).w, p->widgets().at(2).get());
  on = true;
  EXPECT_EQ(p->hitAt(50, 0).w, p->widgets().at(0).get());
}

// Feedback is continuous, 0 to 100 % from 0: each case presses its knob,
// moves the pointer by the steps given and releases.
TEST(PointerTest, DragsMoveTheValueAlongTheArcInOneGesture) {
  // The full range takes 200 units of vertical travel: 50 up gives 0.25, 100 up gives 0.5, and 100
  // up with Shift a tenth of that, 0.05. Horizontal travel does not count.
  struct Step {
    double dx, dy;
    native::ModSet mods;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<double> performed;
  } cases[] = {
      {"up 100 in two moves", {{0, -50, 0}, {0, -50, 0}}, {0.25, 0.5}},
      {"up 100 with Shift", {{0, -100, ModShift}}, {0.05}},
      {"sideways", {{80, 0, 0}, {-160, 0, 0}}, {}},
      {"down from 0", {{0, 40, 0}}, {}},
      {"the same position", {{0, 0, 0}}, {}},
      // Past the top the position stays at the end: coming back down 100
      // is half the range again.
      {"past the top and back", {{0, -300, 0}, {0, -50, 0}, {0, 100, 0}}, {1, 0.5}},
  };
  for (const Case& c : cases) {
    DelayFixture f;
    double x = kFeedbackKnob.x, y = kFeedbackKnob.y;
    EXPECT_TRUE(f.send(press(x, y))) << c.name;
    EXPECT_EQ(f.panel->held(), &f.widget(1)) << c.name;
    for (const Step& s : c.steps) {
      // Steps are relative but events carry absolute positions, so the steps add up here. In the
      // last case the pointer ends 250 above the press, yet the value ends at 0.5: the travel past
      // 1 was dropped, and the 100 down counts from 1.
      x += s.dx;
      y += s.dy;
      EXPECT_TRUE(f.send(move(x, y, s.mods))) << c.name;
    }
    EXPECT_TRUE(f.send(release(x, y))) << c.name;

    // One begin and one end frame the whole drag, however many moves it has. Only a move that
    // changes the value adds a perform, so the sideways, downward and motionless cases expect the
    // bare pair.
    std::vector<ParamCall> want = {begin(paneltest::kFeedback)};
    for (double v : c.performed) want.push_back(perform(paneltest::kFeedback, v));
    want.push_back(end(paneltest::kFeedback));
    EXPECT_EQ(f.params->calls, want) << c.name;
    EXPECT_EQ(f.window.captures, 1) << c.name;
    EXPECT_EQ(f.window.releases, 1) << c.name;
    EXPECT_EQ(f.panel->held(), nullptr) << c.name;
    EXPECT_FALSE(f.panel->drag().Active()) << c.name;
  }
  DelayFixture f;
  f.send(press(kFeedbackKnob.x, kFeedbackKnob.y));
  f.send(move(kFeedbackKnob.x, kFeedbackKnob.y - 100));
  // The host holds the normalised 0.5; the widget turns it into the text the user reads.
  EXPECT_EQ(f.widget(1).data().shown(f.value(paneltest::kFeedback)), "50 %");
}

// The press asks the host first and grabs the pointer second. A refused begin-edit therefore
// leaves no grab attempt and needs no end-edit, while a failed grab comes after an opened gesture,
// which must be closed again. The press itself counts as handled in both cases, but later moves
// and releases do not.
TEST(PointerTest, AKnobThatCannotBeHeldDoesNotMove) {
  struct Case {
    const char* name;
    bool refuse, grab;
    std::vector<ParamCall> calls;
  } cases[] = {
      {"refused begin-edit", true, true, {begin(paneltest::kFeedback)}},
      {"failed pointer grab",
       false,
       false,
       {begin(paneltest::kFeedback), end(paneltest::kFeedback)}},
  };
  for (const Case& c : cases) {
    DelayFixture f;
    if (c.refuse) f.params->refuseBegin[paneltest::kFeedback] = support::newError("no");
    f.window.grab = c.grab;
    EXPECT_TRUE(f.send(press(kFeedbackKnob.x, kFeedbackKnob.y))) << c.name;
    EXPECT_EQ(f.panel->held(), nullptr) << c.name;
    EXPECT_FALSE(f.send(move(kFeedbackKnob.x, kFeedbackKnob.y - 100))) << c.name;
    EXPECT_FALSE(f.send(release(kFeedbackKnob.x, kFeedbackKnob.y - 100))) << c.name;
    EXPECT_EQ(f.params->calls, c.calls) << c.name;
    EXPECT_EQ(f.window.captures, c.refuse ? 0 : 1) << c.name;
    EXPECT_EQ(f.window.releases, c.grab ? 0 : 1) << c.name;  // ungrabbing is harmless
    EXPECT_EQ(f.panel->focused(), &f.widget(1)) << c.name;   // focused all the same
  }
}

// A knob with an Edit callback or a local parameter still grabs and releases the pointer like any
// other; only the destination of the value differs. The panel gets a raw pointer to the local
// parameter, which is declared before the panel and so outlives it.
TEST(PointerTest, LocalAndEditedKnobsDragWithoutTheHost) {
  paneltest::Fixture f;
  std::vector<double> edits;
  auto local = param::New(50, "Zoom").Range(0, 4).Steps(4).Build();
  auto p = f.panel(panelkit::Controls(
      panelkit::Dial{
          .Common = {.ID = paneltest::kGain, .Edit = [&](double v) { edits.push_back(v); }},
          .X = 50,
          .Y = 50},
      panelkit::Dial{.Common = {.ID = 50, .Local = local.get()}, .X = 150, .Y = 50}));
  p->Attach(&f.window);
  p->Event(press(50, 50));
  p->Event(move(50, 30));
  p->Event(release(50, 30));
  p->Event(press(150, 50));
  p->Event(move(150, 20));  // 0.15 of the arc: nearer to 0.25 than to 0
  p->Event(release(150, 20));
  // 20 units up out of 200 is 0.1, reported once by the move; the release does not report it
  // again.
  EXPECT_EQ(edits, std::vector<double>{0.1});
  EXPECT_EQ(local->GetNormalized(), 0.25);
  EXPECT_TRUE(f.params->calls.empty());
  EXPECT_EQ(f.window.captures, 2);
  EXPECT_EQ(f.window.releases, 2);
}

// Feedback stands at 30 % (its default is 0); each case presses its knob
// twice and says whether the second press reset it.
TEST(PointerTest, ADoubleClickOnAKnobResetsToTheDefault) {
  // The accepted limits lie from 400 up to below 500 ms, and from 4 up to below 5 units on an
  // axis. A click count of 2 from the platform is enough by itself, even after 2000 ms.
  struct Case {
    const char* name;
    int gapMs;
    double dx, dy;
    bool dragBetween;
    int32_t clicks;
    bool reset;
  } cases[] = {
      {"300 ms, 3 units apart", 300, 3, -3, false, 1, true},
      {"400 ms, 4 units apart", 400, -4, 4, false, 1, true},
      {"500 ms apart", 500, 3, 0, false, 1, false},
      {"5 units apart", 100, 5, 0, false, 1, false},
      {"a drag step between", 300, 0, 0, true, 1, false},
      {"the platform counts two clicks", 2000, 0, 0, false, 2, true},
  };
  for (const Case& c : cases) {
    DelayFixture f;
    f.params->values[paneltest::kFeedback] = 0.3;
    const double x = kFeedbackKnob.x, y = kFeedbackKnob.y;
    f.send(press(x, y));
    // One unit is well within the distance allowed between clicks and the release returns to the
    // start, so it is the drag step alone that rules out the double-click.
    if (c.dragBetween) f.send(move(x, y - 1));
    f.send(release(x, y));
    f.clock.advance(c.gapMs);
    // Drops the first click's gesture, so that the comparisons below see only what the second
    // press sent.
    f.params->calls.clear();
    EXPECT_TRUE(f.send(press(x + c.dx, y + c.dy, c.clicks))) << c.name;
    if (c.reset) {
      EXPECT_EQ(f.params->calls, (std::vector<ParamCall>{begin(paneltest::kFeedback),
                                                         perform(paneltest::kFeedback, 0),
                                                         end(paneltest::kFeedback)}))
          << c.name;
      // The reset is a complete gesture of its own, so the second press leaves nothing to drag.
      EXPECT_EQ(f.panel->held(), nullptr) << c.name;
    } else {
      // Without a reset the second press is an ordinary one: its gesture is still open, hence a
      // begin with no end.
      EXPECT_EQ(f.params->calls, std::vector<ParamCall>{begin(paneltest::kFeedback)}) << c.name;
      EXPECT_EQ(f.panel->held(), &f.widget(1)) << c.name;
    }
  }

  // A third click starts afresh: it holds the knob again.
  DelayFixture f;
  // The first press holds, the second resets without a grab, and the third holds again, which
  // makes two captures. If the reset stayed on record as a click, the third press, only 100 ms
  // later, would reset once more and the count would be 1.
  f.params->values[paneltest::kFeedback] = 0.3;
  for (int i = 0; i < 3; ++i) {
    f.send(press(kFeedbackKnob.x, kFeedbackKnob.y));
    f.send(release(kFeedbackKnob.x, kFeedbackKnob.y));
    f.clock.advance(100);
  }
  EXPECT_EQ(f.window.captures, 2);
}

// The second press comes 100 ms after the first at the same spot, which on a knob would be a
// double-click. Here it simply toggles back from 1 to 0. The release returns false because a
// switch takes no hold of the pointer.
TEST(PointerTest, ASwitchTogglesOnEveryPressAndIsNeverHeld) {
  DelayFixture f;
  const double x = kInvertTrack.x + 4, y = kInvertTrack.y + 8;
  EXPECT_TRUE(f.send(press(x, y)));
  EXPECT_FALSE(f.send(release(x, y)));
  f.clock.advance(100);
  EXPECT_TRUE(f.send(press(x, y)));  // a double click presses it again
  EXPECT_EQ(f.params->calls,
            (std::vector<ParamCall>{
                begin(paneltest::kInvertFeedback), perform(paneltest::kInvertFeedback, 1),
                end(paneltest::kInvertFeedback), begin(paneltest::kInvertFeedback),
                perform(paneltest::kInvertFeedback, 0), end(paneltest::kInvertFeedback)}));
  EXPECT_EQ(f.window.captures, 0);
  EXPECT_EQ(f.window.focuses, 2);
  EXPECT_EQ(f.panel->focused(), &f.widget(2));
}

// The result of a press on empty space is whatever the layout's callback answers, so both answers
// are tried. The callback receives the position of the press unchanged.
TEST(PointerTest, APressOnEmptySpaceClearsTheFocusAndAsksTheLayout) {
  paneltest::Fixture f;
  std::vector<std::pair<double, double>> background;
  bool answer = true;
  panelkit::NewResult r = f.build({.Title = "T",
                                   .Controls = panelkit::Controls(panelkit::Dial{
                                       .Common = {.ID = paneltest::kMix}, .X = 50, .Y = 50}),
                                   .BackgroundPress = [&](double x, double y) {
                                     background.emplace_back(x, y);
                                     return answer;
                                   }});
  ASSERT_FALSE(r.Err);
  panelkit::Panel& p = *r.Panel;
  p.Attach(&f.window);
  p.setFocus(p.widgets().at(0).get());
  EXPECT_TRUE(p.Event(press(300, 10)));
  answer = false;
  EXPECT_FALSE(p.Event(press(301, 11)));
  EXPECT_EQ(background, (std::vector<std::pair<double, double>>{{300, 10}, {301, 11}}));
  EXPECT_EQ(p.focused(), nullptr);
  // Dropping the panel's focus does not ask the window for the keyboard.
  EXPECT_EQ(f.window.focuses, 0);

  // With no callback the press counts as unused.
  auto plain = f.panel(panelkit::Controls(panelkit::Dial{.Common = {.ID = paneltest::kMix}}));
  plain->Attach(&f.window);
  EXPECT_FALSE(plain->Event(press(300, 10)));
}

// Each event here must come back as unhandled, and the counters at the end show that none of them
// touched the host or the window.
TEST(PointerTest, OnlyThePrimaryButtonOfAnAttachedPanelIsUsed) {
  DelayFixture f;
  native::Event right = press(kFeedbackKnob.x, kFeedbackKnob.y);
  // Only the button differs from a press that would hold the knob, so the refusal cannot come from
  // the position.
  right.Button = native::ButtonRight;
  EXPECT_FALSE(f.send(right));
  native::Event other;
  for (native::EventKind k : {native::EventEnter, native::EventLeave, native::EventKeyUp,
                              native::EventPaint, native::EventFocusIn, native::EventClosed}) {
    other.Kind = k;
    EXPECT_FALSE(f.send(other)) << int(k);
  }
  // From here on even a left press on the knob and Tab, which an attached panel uses, are turned
  // down.
  f.panel->Detach();
  EXPECT_FALSE(f.send(press(kFeedbackKnob.x, kFeedbackKnob.y)));
  EXPECT_FALSE(f.send(paneltest::key(native::KeyTab)));
  EXPECT_TRUE(f.params->calls.empty());
  EXPECT_EQ(f.window.calls(), 0);
}

}  // namespace
