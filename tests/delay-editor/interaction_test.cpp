// The editor's interaction rules through real X input in the host's
// window: drags, the double-click reset, the wheel, keys on a focused dial,
// Tab focus, the text entry with the clipboard, and the host's own key
// calls. The instance runs at 48 kHz, so "10 ms" is 480 samples.
#include <gtest/gtest.h>

#include <thread>

#include "support/format.h"
#include "tests/delay-editor/input_fixture.h"

namespace delaytest {
namespace {

using namespace std::chrono_literals;
using Calls = std::vector<std::string>;

std::string perform(vst3::ParamID id, double v) { return support::format("perform %d %v", id, v); }
std::string length(int samples) { return perform(kLength, samples / 44100.0); }
Calls gesture(vst3::ParamID id, double v) {
  return {support::format("begin %d", id), perform(id, v), support::format("end %d", id)};
}

constexpr double kFeedbackX = 220, kKnobY = 93, kValueY = 131;

TEST_F(EditorInput, DraggingAKnobUpSweepsTheRangeOver200UnitsInOneGesture) {
  drag(kFeedbackX, kKnobY, kFeedbackX, kKnobY - 100);
  EXPECT_EQ(take(), (Calls{"begin 1", perform(1, 0.125), perform(1, 0.25), perform(1, 0.375),
                           perform(1, 0.5), "end 1"}));

  // Shift: ten times finer.
  hold(kShiftL, true);
  drag(kFeedbackX, kKnobY, kFeedbackX, kKnobY - 100);
  hold(kShiftL, false);
  const Calls fine = take();
  ASSERT_EQ(fine.size(), 6u);
  EXPECT_EQ(fine.front(), "begin 1");
  EXPECT_EQ(fine.back(), "end 1");
  EXPECT_NEAR(h.value(kFeedback), 0.55, 1e-12);

  // Sideways: nothing but the gesture's ends.
  drag(kFeedbackX, kKnobY, kFeedbackX + 100, kKnobY);
  EXPECT_EQ(take(), (Calls{"begin 1", "end 1"}));
  EXPECT_NEAR(h.value(kFeedback), 0.55, 1e-12);
}

TEST_F(EditorInput, TwoPressesWithin400msResetTheKnobAndFurtherApartDoNot) {
  using clock = std::chrono::steady_clock;
  vst3::IEditController* c = h.controller();
  moveTo(kFeedbackX, kKnobY);
  // The panel reads its clock in the tick that reads the press: between the
  // two times taken around that tick.
  auto timedPress = [&](clock::time_point& before, clock::time_point& after) {
    before = clock::now();
    press();
    after = clock::now();
    release();
  };
  for (auto [gap, resets] : {std::pair{300ms, true}, {500ms, false}}) {
    // A machine that stalls past the 400 ms between the presses gets
    // another try rather than a wrong verdict.
    for (int attempt = 0; attempt < 3; ++attempt) {
      c->vtbl->setParamNormalized(c, kFeedback, 0.5);
      h.tick();
      take();
      clock::time_point a0, a1, b0, b1;
      timedPress(a0, a1);
      std::this_thread::sleep_until(a1 + gap);
      timedPress(b0, b1);
      const Calls got = take();
      if (resets && b1 - a0 > 400ms) {
        std::this_thread::sleep_for(410ms);  // so the last press starts nothing
        continue;
      }
      const Calls want = resets ? Calls{"begin 1", "end 1", "begin 1", perform(1, 0), "end 1"}
                                : Calls{"begin 1", "end 1", "begin 1", "end 1"};
      EXPECT_EQ(got, want) << gap.count() << " ms apart";
      break;
    }
    // A reset clears the click record: the next pair starts afresh.
  }
}

TEST_F(EditorInput, AWheelNotchMovesOnePercentOrOneSample) {
  moveTo(kFeedbackX, kKnobY);
  x.button(4, true);
  x.button(4, false);
  h.tick();
  EXPECT_EQ(take(), gesture(kFeedback, 0.01));
  x.button(5, true);
  x.button(5, false);
  h.tick();
  EXPECT_EQ(take(), gesture(kFeedback, 0));
  // The length's steps are samples: one per notch.
  moveTo(100, kKnobY);
  x.button(4, true);
  x.button(4, false);
  h.tick();
  EXPECT_EQ(take(), (Calls{"begin 0", length(442), "end 0"}));
}

TEST_F(EditorInput, KeysMoveTheFocusedDial) {
  click(kFeedbackX, kKnobY);
  take();
  const struct {
    uint32_t keysym;
    double value;
  } steps[] = {
      {kUp, 0.01},   {kRight, 0.02}, {kDown, 0.01}, {kLeft, 0},
      {kPrior, 0.1}, {kNext, 0},     {kEnd, 1},     {kHome, 0},
  };
  for (const auto& s : steps) {
    key(s.keysym);
    EXPECT_EQ(take(), gesture(kFeedback, s.value)) << "keysym " << std::hex << s.keysym;
  }
  // A stepped dial: one sample per arrow, a tenth of its steps per page.
  click(100, kKnobY);
  take();
  key(kUp);
  EXPECT_EQ(take(), (Calls{"begin 0", length(442), "end 0"}));
  key(kPrior);
  EXPECT_EQ(take(), (Calls{"begin 0", length(442 + 4410), "end 0"}));
}

TEST_F(EditorInput, TabMovesTheFocusInLayoutOrderAndWrapsAround) {
  moveTo(10, 180);  // empty space: the keys go to the editor under the pointer
  const struct {
    vst3::ParamID id;
    uint32_t keysym;
    double value;
  } order[] = {
      {kLength, kUp, 442 / 44100.0}, {kFeedback, kUp, 0.01},
      {kInvert, kReturn, 1},         {kDry, kUp, 0.01},
      {kWet, kDown, 0.99},           {kLength, kUp, 443 / 44100.0},
  };
  for (const auto& o : order) {
    key(kTab);
    key(o.keysym);
    EXPECT_EQ(take(), gesture(o.id, o.value)) << "parameter " << o.id;
  }
  key(kTab, true);  // back from the first to the last
  key(kDown);
  EXPECT_EQ(take(), gesture(kWet, 0.98));
}

TEST_F(EditorInput, TypingALengthAndEnterSetsItAndEscapeDiscards) {
  click(100, kValueY);
  type("10 ms");
  key(kReturn);
  EXPECT_EQ(take(), (Calls{"begin 0", length(480), "end 0"}));

  click(100, kValueY);
  type("5");
  key(kEscape);
  h.tick();
  EXPECT_EQ(take(), Calls{});
  EXPECT_DOUBLE_EQ(h.value(kLength), 480 / 44100.0);
}

std::string clipboard() {
  return xhost::run({"xclip", "-o", "-selection", "clipboard"}).value_or("<xclip hung>");
}

TEST_F(EditorInput, TheEntryCopiesToOtherApplicationsAndKeeps24Characters) {
  click(100, kValueY);  // opens with its text selected
  key('c', false, true);
  EXPECT_EQ(clipboard(), "441");

  type("1234567890123456789012345");
  key('a', false, true);
  key('c', false, true);
  EXPECT_EQ(clipboard(), "123456789012345678901234");
  key(kEscape);
  EXPECT_EQ(take(), Calls{});
}

TEST_F(EditorInput, TextAnotherApplicationOffersIsPastedWithControlV) {
  // Two requests served, then xclip exits: the check below and the paste.
  xhost::Process xclip = xhost::Process::start(
      {"xclip", "-i", "-selection", "clipboard", "-quiet", "-loops", "2"}, "250");
  ASSERT_GT(xclip.pid(), 0);
  // Until xclip owns the selection, a paste would find the old owner.
  ASSERT_TRUE(xhost::waitFor([] { return clipboard() == "250"; }));
  click(100, kValueY);
  key('v', false, true);
  // xclip answers when it is scheduled, which on a loaded machine can be
  // many ticks later: tick until it has served the paste and gone.
  ASSERT_TRUE(xhost::waitFor([&] {
    h.tick();
    return xclip.wait(std::chrono::milliseconds(1)).has_value();
  }));
  for (int i = 0; i < 20; ++i) h.tick();
  key(kReturn);
  EXPECT_EQ(take(), (Calls{"begin 0", length(250), "end 0"}));
}

// Another client owning the CLIPBOARD (the test's own connection) that
// answers the requests it gets only when told, as a busy application does.
class lateOwner {
 public:
  explicit lateOwner(xhost::Host& x)
      : x_(x), win_(x.makeInputOnly(1, 1)), utf8_(x.atom("UTF8_STRING")) {
    xcb_set_selection_owner(x.conn(), win_, x.atom("CLIPBOARD"), XCB_CURRENT_TIME);
    x.sync();
  }
  // The requests that came so far; true once there is one.
  bool asked() {
    for (auto& e : x_.drain()) {
      if ((e->response_type & 0x7F) != XCB_SELECTION_REQUEST) continue;
      requests_.push_back(reinterpret_cast<const xcb_selection_request_event_t&>(*e));
    }
    return !requests_.empty();
  }
  // Answers every waiting request with `text` as UTF8_STRING.
  void answer(const std::string& text) {
    for (const xcb_selection_request_event_t& r : requests_) {
      xcb_selection_notify_event_t n = {};
      n.response_type = XCB_SELECTION_NOTIFY;
      n.time = r.time;
      n.requestor = r.requestor;
      n.selection = r.selection;
      n.target = r.target;
      if (r.target == utf8_) {
        xcb_change_property(x_.conn(), XCB_PROP_MODE_REPLACE, r.requestor, r.property, utf8_, 8,
                            static_cast<uint32_t>(text.size()), text.data());
        n.property = r.property;
      }
      xcb_send_event(x_.conn(), 0, r.requestor, 0, reinterpret_cast<const char*>(&n));
    }
    requests_.clear();
    x_.sync();
  }

 private:
  xhost::Host& x_;
  xcb_window_t win_;
  xcb_atom_t utf8_;
  std::vector<xcb_selection_request_event_t> requests_;
};

TEST_F(EditorInput, APasteAnsweredAfterItsEntryClosedGoesNowhere) {
  lateOwner owner(x);
  const double feedback = h.value(kFeedback);
  click(100, kValueY);  // Delay Length's entry
  key('v', false, true);
  ASSERT_TRUE(xhost::waitFor([&] {
    h.tick();
    return owner.asked();
  }));
  // Feedback's entry opens (the length's closes unchanged), and only then
  // does the answer come.
  click(kFeedbackX, kValueY);
  owner.answer("50");
  for (int i = 0; i < 20; ++i) h.tick();
  key(kReturn);
  EXPECT_EQ(take(), Calls{});
  EXPECT_EQ(h.value(kFeedback), feedback);

  // Answered as late while the entry that asked is still open: it arrives.
  click(kFeedbackX, kValueY);
  key('v', false, true);
  ASSERT_TRUE(xhost::waitFor([&] {
    h.tick();
    return owner.asked();
  }));
  for (int i = 0; i < 20; ++i) h.tick();
  owner.answer("50");
  for (int i = 0; i < 20; ++i) h.tick();
  key(kReturn);
  EXPECT_EQ(take(), gesture(kFeedback, 0.5));
}

TEST_F(EditorInput, APastedLineThatDoesNotFitOrHoldsANulInsertsNothing) {
  const struct {
    const char* name;
    std::string pasted;
    Calls calls;  // after Enter
  } cases[] = {
      {"25 characters with a unit", "0.500000000000000000000 s", {}},
      {"65536 digits", std::string(65536, '9'), {}},
      {"a NUL inside", std::string("12\0" "5", 4), {}},
      {"a tab inside is dropped", "12\t5", {"begin 0", length(125), "end 0"}},
      {"24 characters fit", "0.50000000000000000000 s", {"begin 0", length(24000), "end 0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lateOwner owner(x);
    click(100, kValueY);  // the length's entry, its text selected
    key('v', false, true);
    ASSERT_TRUE(xhost::waitFor([&] {
      h.tick();
      return owner.asked();
    }));
    owner.answer(c.pasted);
    for (int i = 0; i < 20; ++i) h.tick();
    key(kReturn);
    EXPECT_EQ(take(), c.calls);
  }
}

TEST_F(EditorInput, HostKeyCallsMoveTheFocusedDialUntilTheWindowHasItsOwnKeys) {
  vst3::IPlugView* v = session->view();
  ASSERT_EQ(v->vtbl->onKeyDown(v, 0, vst3::KEY_TAB, 0), vst3::kResultOk);
  ASSERT_EQ(v->vtbl->onKeyDown(v, 0, vst3::KEY_UP, 0), vst3::kResultOk);
  EXPECT_EQ(v->vtbl->onKeyUp(v, 0, vst3::KEY_UP, 0), vst3::kResultFalse);
  EXPECT_EQ(take(), (Calls{"begin 0", length(442), "end 0"}));

  moveTo(10, 180);
  key(kUp);  // the window's own key press
  EXPECT_EQ(take(), (Calls{"begin 0", length(443), "end 0"}));
  EXPECT_EQ(v->vtbl->onKeyDown(v, 0, vst3::KEY_UP, 0), vst3::kResultFalse);
  h.tick();
  EXPECT_EQ(take(), Calls{});
}

}  // namespace
}  // namespace delaytest
