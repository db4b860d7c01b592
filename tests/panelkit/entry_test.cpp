// The text entry of a dial: opening, typing and applying values with the
// delay's own texts, caret and selection editing, the clipboard letters
// and pasting.
#include <gtest/gtest.h>

#include <cmath>

#include "panelkit/text_entry.h"
#include "panelkit/text_faces.h"
#include "tests/panelkit/delay_fixture.h"

namespace {

using editortest::begin;
using editortest::end;
using editortest::ParamCall;
using editortest::perform;
using native::ModShift;
using paneltest::control;
using paneltest::DelayFixture;
using paneltest::key;
using paneltest::kFeedbackKnob;
using paneltest::kLengthKnob;
using paneltest::kWetKnob;
using paneltest::press;
using paneltest::typed;
using paneltest::valueBox;

// Opens the entry of the dial whose knob is at `knob` by a press on its
// value box.
void openAt(DelayFixture& f, paneltest::At knob) {
  const paneltest::At box = valueBox(knob);
  ASSERT_TRUE(f.send(press(box.x, box.y)));
  ASSERT_TRUE(f.panel->entry().has_value());
  f.clock.advance(1000);  // no double click with the next press
}

std::u32string text(DelayFixture& f) {
  return f.panel->entry() ? f.panel->entry()->text : U"(none)";
}

TEST(EntryTest, TypingALengthSetsItsSamplesAtTheProcessorsRate) {
  struct Case {
    double rate;
    std::u32string typed;
    double samples;
  } cases[] = {
      {0, U"10 ms", 441},  // 44100 before a rate is known
      {48000, U"10 ms", 480},
      {48000, U"0.5 s", 24000},
      {44100, U"2 s", 44100},  // clamped by the parameter
  };
  for (const Case& c : cases) {
    DelayFixture f(c.rate);
    f.params->values[paneltest::kDelayLength] = 2205.0 / 44100;
    openAt(f, kLengthKnob);
    EXPECT_EQ(text(f), U"2205");
    f.type(c.typed);
    EXPECT_TRUE(f.send(key(native::KeyEnter)));
    EXPECT_FALSE(f.panel->entry().has_value());
    ASSERT_EQ(f.params->calls.size(), 3u);
    EXPECT_EQ(f.params->calls[0], begin(paneltest::kDelayLength));
    EXPECT_EQ(f.params->calls[2], end(paneltest::kDelayLength));
    EXPECT_EQ(std::round(f.plain(paneltest::kDelayLength)), c.samples);
  }
}

TEST(EntryTest, WhatIsNotAChangeSendsNothing) {
  struct Case {
    const char* name;
    std::vector<native::Event> keys;
  } cases[] = {
      {"Enter at once", {key(native::KeyEnter)}},
      {"typed back to the same text",
       {key(native::KeyEnd), key(native::KeyBackspace), typed('0'), key(native::KeyEnter)}},
      {"Escape", {typed('7'), key(native::KeyEscape)}},
      {"a text that does not parse",
       {typed('1'), typed('0'), typed(' '), typed('H'), typed('z'), key(native::KeyEnter)}},
  };
  for (const Case& c : cases) {
    DelayFixture f;
    f.params->values[paneltest::kFeedback] = 0.5;
    openAt(f, kFeedbackKnob);
    EXPECT_EQ(text(f), U"50") << c.name;
    for (const native::Event& e : c.keys) EXPECT_TRUE(f.send(e)) << c.name;
    EXPECT_FALSE(f.panel->entry().has_value()) << c.name;
    EXPECT_TRUE(f.params->calls.empty()) << c.name;
    EXPECT_EQ(f.value(paneltest::kFeedback), 0.5) << c.name;
  }
}

TEST(EntryTest, TheTextKeepsAtMost24Characters) {
  DelayFixture f;
  openAt(f, kFeedbackKnob);
  f.type(U"1234567890123456789012345");
  EXPECT_EQ(text(f), U"123456789012345678901234");
  EXPECT_EQ(f.panel->entry()->caret, 24);
  // A selection makes room again, for as much as fits.
  f.send(key(native::KeyLeft, ModShift));
  f.send(key(native::KeyLeft, ModShift));
  f.type(U"abc");
  EXPECT_EQ(text(f), U"1234567890123456789012ab");
}

// Each step is one key on the entry opened on Feedback at 12 %, all of
// "12" selected with the caret at the end.
TEST(EntryTest, CaretAndSelectionEditing) {
  struct Step {
    native::Event e;
    std::u32string text;
    int32_t caret, anchor;
  } steps[] = {
      {typed('3'), U"3", 1, 1},  // replaces the selection
      {typed('4'), U"34", 2, 2},
      {typed('5'), U"345", 3, 3},
      {key(native::KeyRight), U"345", 3, 3},
      {key(native::KeyLeft), U"345", 2, 2},
      {key(native::KeyLeft, ModShift), U"345", 1, 2},
      {key(native::KeyBackspace), U"35", 1, 1},  // the selection
      {key(native::KeyBackspace), U"5", 0, 0},
      {key(native::KeyBackspace), U"5", 0, 0},
      {key(native::KeyDelete), U"", 0, 0},
      {key(native::KeyDelete), U"", 0, 0},
      {typed('7'), U"7", 1, 1},
      {typed(' '), U"7 ", 2, 2},  // the space bar types a blank
      {typed('%'), U"7 %", 3, 3},
      {key(native::KeyHome), U"7 %", 0, 0},
      {key(native::KeyEnd, ModShift), U"7 %", 3, 0},
      {key(native::KeyHome, ModShift), U"7 %", 0, 0},
      {key(native::KeyRight, ModShift), U"7 %", 1, 0},
      {key(native::KeyF1), U"7 %", 1, 0},  // other named keys do nothing
      {typed('q', native::ModSuper), U"7 %", 1, 0},
      {typed(U'\u00e9', native::ModControl | native::ModAlt), U"\u00e9 %", 1, 1},  // AltGr
      {control('q'), U"\u00e9 %", 1, 1},
      {typed('q', native::ModControl), U"\u00e9 %", 1, 1},
  };
  DelayFixture f;
  f.params->values[paneltest::kFeedback] = 0.12;
  openAt(f, kFeedbackKnob);
  for (const Step& s : steps) {
    EXPECT_TRUE(f.send(s.e)) << int(s.e.Key) << " " << s.e.Rune;
    ASSERT_TRUE(f.panel->entry().has_value());
    EXPECT_EQ(text(f), s.text) << int(s.e.Key) << " " << s.e.Rune;
    EXPECT_EQ(f.panel->entry()->caret, s.caret) << int(s.e.Key) << " " << s.e.Rune;
    EXPECT_EQ(f.panel->entry()->anchor, s.anchor) << int(s.e.Key) << " " << s.e.Rune;
  }
  EXPECT_TRUE(f.params->calls.empty());
}

TEST(EntryTest, ClipboardLetters) {
  DelayFixture f;
  f.params->values[paneltest::kFeedback] = 0.5;
  openAt(f, kFeedbackKnob);
  EXPECT_TRUE(f.send(control('c')));
  EXPECT_EQ(f.window.copied, std::vector<std::string>{"50"});
  EXPECT_EQ(text(f), U"50");

  f.send(key(native::KeyEnd));
  EXPECT_TRUE(f.send(control('c')));  // nothing selected: nothing copied
  EXPECT_TRUE(f.send(control('a')));
  EXPECT_EQ(f.panel->entry()->anchor, 0);
  EXPECT_EQ(f.panel->entry()->caret, 2);
  EXPECT_TRUE(f.send(control('X')));  // Shift held: the keysym is upper case
  EXPECT_EQ(f.window.copied, (std::vector<std::string>{"50", "50"}));
  EXPECT_EQ(text(f), U"");

  EXPECT_TRUE(f.send(control('v')));
  EXPECT_EQ(f.window.requests, 1);
  EXPECT_EQ(text(f), U"");  // the text arrives later
  EXPECT_FALSE(f.send(paneltest::pasted("99", false)));
  EXPECT_TRUE(f.send(control('v')));
  EXPECT_TRUE(f.send(paneltest::pasted(" \t 12.5 %\r\nsecond line\n")));
  EXPECT_EQ(text(f), U"12.5 %");
  EXPECT_EQ(f.panel->entry()->caret, 6);

  EXPECT_TRUE(f.send(control('q')));  // no clipboard letter: nothing typed
  EXPECT_EQ(text(f), U"12.5 %");
  EXPECT_TRUE(f.send(key(native::KeyEnter)));
  EXPECT_DOUBLE_EQ(f.value(paneltest::kFeedback), 0.125);

  // Without an entry a paste is not used, and Control letters go to the host.
  EXPECT_FALSE(f.send(paneltest::pasted("1")));
  EXPECT_FALSE(f.send(control('v')));
  EXPECT_EQ(f.window.requests, 2);
}

// Each paste asked for with Control+V in the entry that gets it.
bool pasteInto(DelayFixture& f, const std::string& text) {
  EXPECT_TRUE(f.send(control('v')));
  return f.send(paneltest::pasted(text));
}

TEST(EntryTest, APasteGoesInWholeOrNotAtAll) {
  const std::u32string twenty(20, U'9');
  struct Case {
    const char* name;
    std::u32string start;  // typed after opening (all selected), then Home
    bool selectAll;
    std::string pasted;
    std::u32string text;
  } cases[] = {
      {"control characters dropped", U"", true,
       "1\x01"
       "2\x7f"
       "3\t4",
       U"1234"},
      {"exactly the room left", U"1234", false, std::string(20, '9'), twenty + U"1234"},
      {"one more than the room: nothing", U"1234", false, std::string(21, '9'), U"1234"},
      {"25 characters over a selection: nothing", U"441", true, "0.500000000000000000000 s",
       U"441"},
      {"65536 digits: nothing", U"441", true, std::string(65536, '5'), U"441"},
      {"a NUL inside: nothing", U"441", true, std::string("12\0" "5", 4), U"441"},
      {"an invalid byte reads as U+FFFD", U"2", false, "\xff", U"\ufffd2"},
      {"only the first line counts", U"441", true, " \t 12.5 %\r\nsecond line " +
       std::string(40, '9'), U"12.5 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DelayFixture f;
    openAt(f, kFeedbackKnob);
    for (char32_t ch : c.start) f.send(typed(ch));
    if (c.selectAll) {
      f.send(control('a'));
    } else {
      f.send(key(native::KeyHome));
    }
    EXPECT_TRUE(pasteInto(f, c.pasted));
    EXPECT_EQ(text(f), c.text);
  }
}

// An answer arriving after its entry closed goes nowhere, even when
// another entry is open by then.
TEST(EntryTest, APasteBelongsToTheEntryItWasAskedIn) {
  DelayFixture f;
  openAt(f, kLengthKnob);
  EXPECT_TRUE(f.send(control('v')));
  f.send(key(native::KeyEscape));
  openAt(f, kFeedbackKnob);
  EXPECT_FALSE(f.send(paneltest::pasted("0.5")));
  EXPECT_EQ(text(f), U"0");

  // Asked and then closed by Enter, reopened on the same dial: still gone.
  EXPECT_TRUE(f.send(control('v')));
  f.send(key(native::KeyEnter));
  openAt(f, kFeedbackKnob);
  EXPECT_FALSE(f.send(paneltest::pasted("50")));
  // One paste per request: a second answer has nobody asking.
  EXPECT_TRUE(pasteInto(f, "25"));
  EXPECT_FALSE(f.send(paneltest::pasted("75")));
  EXPECT_EQ(text(f), U"25");
  EXPECT_TRUE(f.send(key(native::KeyEnter)));
  EXPECT_DOUBLE_EQ(f.value(paneltest::kFeedback), 0.25);
}

TEST(EntryTest, PressesOnTheEntryMoveTheCaretOrSelectAll) {
  DelayFixture f;
  f.params->values[paneltest::kFeedback] = 0.5;
  openAt(f, kFeedbackKnob);  // "50", centred on x 220
  const paneltest::At box = valueBox(kFeedbackKnob);
  const double digit = panelkit::textWidth(true, "5", 12);
  struct Case {
    double x;
    int32_t caret;
  } cases[] = {
      {box.x - 31, 0},
      {box.x - digit / 2, 0},  // halfway: the first of the two boundaries
      {box.x - digit / 2 + 0.1, 1},
      {box.x, 1},
      {box.x + 31, 2},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(f.send(press(c.x, box.y)));
    f.clock.advance(1000);
    EXPECT_EQ(f.panel->entry()->caret, c.caret) << c.x;
    EXPECT_EQ(f.panel->entry()->anchor, c.caret) << c.x;
  }
  EXPECT_TRUE(f.send(press(box.x, box.y)));
  f.clock.advance(100);
  EXPECT_TRUE(f.send(press(box.x, box.y)));
  EXPECT_EQ(f.panel->entry()->caret, 2);
  EXPECT_EQ(f.panel->entry()->anchor, 0);
  EXPECT_TRUE(f.params->calls.empty());
  EXPECT_EQ(f.window.captures, 0);
}

// A text wider than the box scrolls as a text field does: only as far as
// keeps the caret inside, and a press lands on the character shown there.
TEST(EntryTest, ALongTextScrollsToKeepTheCaretInView) {
  DelayFixture f;
  openAt(f, kLengthKnob);
  for (char32_t c : std::u32string(U"12000 samples")) f.send(typed(c));
  const panelkit::rect box = f.panel->entry()->w->field().box;  // 64 wide
  const double left = box.x + panelkit::kEntryPadding;
  const double right = box.x + box.w - panelkit::kEntryPadding;
  const panelkit::entry& e = *f.panel->entry();
  auto x = [&](int32_t i) { return panelkit::caretX(e, box, i); };
  EXPECT_DOUBLE_EQ(x(13), right);  // the end shows, the start is cut
  EXPECT_LT(x(0), box.x);

  f.send(key(native::KeyLeft));  // still in view: nothing moves
  EXPECT_DOUBLE_EQ(x(13), right);
  f.send(key(native::KeyHome));
  EXPECT_DOUBLE_EQ(x(0), left);
  f.send(key(native::KeyRight));
  EXPECT_DOUBLE_EQ(x(0), left);
  f.send(key(native::KeyEnd));
  EXPECT_DOUBLE_EQ(x(13), right);

  // A press at the boundary before "s" of "samples" puts the caret there.
  f.clock.advance(1000);
  ASSERT_TRUE(f.send(press(x(6) + 0.2, box.y + 10)));
  EXPECT_EQ(e.caret, 6);
  // Deleting back to a text that fits centres it again.
  f.send(key(native::KeyEnd));
  for (int i = 0; i < 8; ++i) f.send(key(native::KeyBackspace));
  EXPECT_EQ(e.text, U"12000");
  EXPECT_EQ(e.scroll, 0);
  EXPECT_DOUBLE_EQ(x(0), box.x + box.w / 2 - panelkit::textWidth(true, "12000", 12) / 2);
}

TEST(EntryTest, LeavingTheEntryAppliesIt) {
  struct Case {
    const char* name;
    native::Event leave;
    bool used;
    size_t focus;  // 9: none
  } cases[] = {
      {"a press on another knob", press(kWetKnob.x, kWetKnob.y), true, 4},
      {"Tab", key(native::KeyTab), true, 2},
      {"BackTab", key(native::KeyBackTab), true, 0},
      {"focus loss", paneltest::focusOut(), false, 9},
  };
  for (const Case& c : cases) {
    DelayFixture f;
    openAt(f, kFeedbackKnob);
    f.type(U"25");
    EXPECT_EQ(f.send(c.leave), c.used) << c.name;
    EXPECT_FALSE(f.panel->entry().has_value()) << c.name;
    ASSERT_GE(f.params->calls.size(), 3u) << c.name;
    EXPECT_EQ(
        std::vector<ParamCall>(f.params->calls.begin(), f.params->calls.begin() + 3),
        (std::vector<ParamCall>{begin(paneltest::kFeedback), perform(paneltest::kFeedback, 0.25),
                                end(paneltest::kFeedback)}))
        << c.name;
    EXPECT_EQ(f.panel->focused(), c.focus == 9 ? nullptr : &f.widget(c.focus)) << c.name;
  }
}

TEST(EntryTest, EnterOpensTheEntryOfTheFocusedDial) {
  DelayFixture f;
  f.params->values[paneltest::kFeedback] = 0.5;
  f.send(key(native::KeyTab));
  f.send(key(native::KeyTab));
  EXPECT_TRUE(f.send(key(native::KeyEnter)));
  ASSERT_TRUE(f.panel->entry().has_value());
  EXPECT_EQ(f.panel->entry()->w, &f.widget(1));
  EXPECT_EQ(text(f), U"50");
  EXPECT_EQ(f.panel->entry()->before, U"50");
  EXPECT_EQ(f.panel->entry()->anchor, 0);
  EXPECT_EQ(f.panel->entry()->caret, 2);
  f.type(U"75");
  EXPECT_TRUE(f.send(key(native::KeyEnter)));
  EXPECT_DOUBLE_EQ(f.value(paneltest::kFeedback), 0.75);
  EXPECT_EQ(f.panel->focused(), &f.widget(1));  // the focus stays
}

TEST(EntryTest, OpeningCutsALongTextToTheLimit) {
  paneltest::Fixture f;
  auto p = f.panel(panelkit::Controls(panelkit::Dial{
      .Common = {.ID = paneltest::kMix, .Format = [](double) { return std::string(30, 'x'); }}}));
  p->Attach(&f.window);
  p->openEntry(*p->widgets().at(0));
  ASSERT_TRUE(p->entry().has_value());
  EXPECT_EQ(p->entry()->text, std::u32string(24, U'x'));
  EXPECT_EQ(p->entry()->before, p->entry()->text);
}

}  // namespace
