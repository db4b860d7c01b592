// The editor adapter: the delay's panel inside the editor kit's view on a
// real X server, driven by the host's key calls and the window's own keys;
// and NewEditor's answer to a layout that does not build.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editorkit/editor_kit_view.h"
#include "panelkit/editor_adapter.h"
#include "panelkit/panel_editor.h"
#include "tests/editorkit/kit_fixture.h"
#include "tests/panelkit/delay_fixture.h"

namespace paneltest {
namespace {

using editortest::begin;
using editortest::end;
using editortest::ParamCall;
using editortest::perform;

// An EditorKey holds a character, a key code and modifiers. These keys carry only a code.
constexpr tarnic::EditorKey kTab{0, 2, 0}, kEnter{0, 4, 0}, kUp{0, 12, 0};

// Builds the panel and the editor by hand instead of through NewEditor, so the tests can look into
// the panel and read the recorded host calls.
class EditorTest : public kittest::KitTest {
 protected:
  void SetUp() override {
    REQUIRE_X_DISPLAY();
    parent = host.makeParent(1000, 600);
    // Gives the recorder a value for each parameter before the panel is built. The loop needs the
    // ids from kDelayLength to kWetMix to be consecutive.
    for (uint32_t id = kDelayLength; id <= kWetMix; ++id) {
      params->values[id] = proc.Param(static_cast<corvelline::ParamID>(id)).GetNormalized();
    }
    panelkit::NewResult r =
        panelkit::New(params, panelkit::RegistrySource(*proc.GetParameters()), delayLayout(proc));
    ASSERT_FALSE(r.Err) << r.Err.message();
    ed = std::make_shared<panelkit::editor>(std::move(r.Panel));
    // The fixture keeps its own reference to the editor, so a test can still inspect it after the
    // view was removed.
    view = editorkit::New(fake.context(), ed, panelkit::editorOptions(ed->panel->layout()));
    fake.view = view.get();
    ASSERT_FALSE(attach());
  }

  // Returns whether the editor used the key; false leaves it to the host.
  bool hostKey(tarnic::EditorKey k, bool down = true) { return input().OnKey(k, down); }
  panelkit::widget* focused() { return ed->panel->focused(); }
  panelkit::widget* widget(size_t i) { return ed->panel->widgets().at(i).get(); }

  // A key press the server delivers to the editor's own window.
  void sendKey(uint32_t keysym) {
    // With an empty event mask the X server delivers the event to the client that created the
    // window, wherever the keyboard focus is. The keysym must first be turned into a keycode,
    // because key events carry only keycodes and their meaning depends on the server's keymap.
    xcb_key_press_event_t k = {};
    k.response_type = XCB_KEY_PRESS;
    k.detail = host.keycodeOf(keysym);
    k.event = child();
    k.root = host.root();
    k.same_screen = 1;
    xcb_send_event(host.conn(), 0, k.event, 0, reinterpret_cast<const char*>(&k));
    host.sync();
  }

  corvelline::DelayProcessor proc{false};
  std::shared_ptr<editortest::RecordingParams> params =
      std::make_shared<editortest::RecordingParams>();
  std::shared_ptr<panelkit::editor> ed;
};

// The first Tab focuses widget 0 and the second widget 1. Feedback starts at 0, so one notch takes
// it to 0.01, sent as one complete gesture of begin, perform and end. The release must add nothing
// to it.
TEST_F(EditorTest, TheHostsUpArrowMovesTheFocusedDialOneNotchAndItsKeyUpIsNotUsed) {
  ASSERT_TRUE(hostKey(kTab));
  ASSERT_TRUE(hostKey(kTab));
  ASSERT_EQ(focused(), widget(1));  // Feedback
  params->calls.clear();
  EXPECT_TRUE(hostKey(kUp));
  EXPECT_EQ(params->values[kFeedback], 0.01);
  EXPECT_EQ(params->calls,
            (std::vector<ParamCall>{begin(kFeedback), perform(kFeedback, 0.01), end(kFeedback)}));
  EXPECT_FALSE(hostKey(kUp, false));
  EXPECT_EQ(params->values[kFeedback], 0.01);
  EXPECT_EQ(params->calls.size(), 3u);
}

// One key press in the window switches the editor to its own keys, and host keys are then refused.
// If both were used, a press arriving both ways would act twice.
TEST_F(EditorTest, AfterTheWindowsOwnKeyPressHostKeysAreIgnoredUntilFocusIsLost) {
  sendKey(0xff09);  // Tab
  // The event travels through the X server, so the focus changes only once the editor's loop has
  // run.
  ASSERT_TRUE(tickUntil([&] { return focused() == widget(0); }));
  EXPECT_TRUE(ed->nativeKeys);
  EXPECT_FALSE(hostKey(kUp));
  EXPECT_FALSE(hostKey(kTab));
  EXPECT_EQ(focused(), widget(0));
  EXPECT_TRUE(params->calls.empty());

  // Losing the focus clears the flag and the focused widget together, so the next host Tab starts
  // again at the first dial.
  input().OnFocus(false);
  EXPECT_FALSE(ed->nativeKeys);
  EXPECT_EQ(focused(), nullptr);
  EXPECT_TRUE(hostKey(kTab));
  EXPECT_EQ(focused(), widget(0));
}

// Enter opens the entry with its old text selected, so the nine replaces it instead of being
// appended. Applying it sets the length to 9 samples.
TEST_F(EditorTest, KeypadNineWithoutACharacterTypesANineIntoTheOpenEntry) {
  ASSERT_TRUE(hostKey(kTab));
  ASSERT_TRUE(hostKey(kEnter));
  ASSERT_TRUE(ed->panel->entry().has_value());
  EXPECT_TRUE(hostKey({0, 33, 0}));
  EXPECT_EQ(ed->panel->entry()->text, U"9");
  EXPECT_TRUE(hostKey({0, 19, 0}));  // the keypad's Enter applies it
  EXPECT_FALSE(ed->panel->entry().has_value());
  EXPECT_EQ(proc.Param(kDelayLength).Denormalize(params->values[kDelayLength]), 9);
}

// The dial has the focus here, yet the key comes back unused, so the host can treat it as a
// shortcut.
TEST_F(EditorTest, QWithTheAlternateModifierIsNotUsedByADial) {
  ASSERT_TRUE(hostKey(kTab));
  params->calls.clear();
  EXPECT_FALSE(hostKey({'q', 0, 2}));
  EXPECT_TRUE(params->calls.empty());
  EXPECT_FALSE(ed->panel->entry().has_value());
}

// The whole captured output is compared, so a second log line would fail the test as well.
TEST_F(EditorTest, AFailedCopyIsLoggedOnceAndChangesNothing) {
  testing::internal::CaptureStderr();
  ed->SetClipboardText(std::string(70000, 'x'));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, "panelkit: copy: native: clipboard text empty or too long\n");
}

// The view object outlives Remove here, so a late host key can still reach it. It must answer
// false rather than act on the detached panel.
TEST_F(EditorTest, RemovingTheViewDetachesThePanel) {
  ASSERT_TRUE(hostKey(kTab));
  view->Remove();
  EXPECT_EQ(ed->kit, nullptr);
  EXPECT_EQ(ed->panel->window(), nullptr);
  EXPECT_EQ(focused(), nullptr);
  EXPECT_FALSE(hostKey(kTab));
}

// Dials of few steps in the editor on the X server, moved by XTEST wheel
// notches and keys: a two-position dial (the switch's parameter, one
// step), and dials cut into 4 and 9 steps by a Step; a page is one step
// for all of them.
class FewStepsTest : public kittest::KitTest {
 protected:
  void SetUp() override {
    REQUIRE_X_DISPLAY();
    // The keyboard focus belongs to the X server and outlasts a single test, so it is reset before
    // the test and again in TearDown.
    xhost::resetFocus(host);
    parent = host.makeParent(440, 190);
    using panelkit::Dial;
    // Feedback and the dry mix both span 100, so a Step of 25 gives 4 steps and one of 100 / 9
    // gives 9. The first dial sets no Step and takes the single step of its parameter.
    panelkit::Layout layout{
        .Title = "Steps",
        .Width = 440,
        .Height = 190,
        .Controls = panelkit::Controls(
            Dial{.Common = {.ID = kInvertFeedback}, .X = kX[0], .Y = kY},
            Dial{.Common = {.ID = kFeedback, .Step = 25}, .X = kX[1], .Y = kY},
            Dial{.Common = {.ID = kDryMix, .Step = 100.0 / 9}, .X = kX[2], .Y = kY}),
    };
    // Each dial starts at the bottom, which the expected values below count up from.
    for (uint32_t id : {kInvertFeedback, kFeedback, kDryMix}) params->values[id] = 0;
    panelkit::NewResult r =
        panelkit::New(params, panelkit::RegistrySource(*proc.GetParameters()), layout);
    ASSERT_FALSE(r.Err) << r.Err.message();
    ed = std::make_shared<panelkit::editor>(std::move(r.Panel));
    view = editorkit::New(fake.context(), ed, panelkit::editorOptions(ed->panel->layout()));
    fake.view = view.get();
    ASSERT_FALSE(attach());
    fake.fire();
  }
  void TearDown() override { xhost::resetFocus(host); }

  // Waits until the editor sent `n` host calls in all.
  bool calls(size_t n) {
    // Counts what was recorded since the list was last cleared. Extra calls also end the wait, and
    // the exact comparison in the test then catches them.
    return tickUntil([&] { return params->calls.size() >= n; });
  }

  // The same numbers place the knobs and aim the pointer, so layout units and pointer pixels have
  // to agree.
  static constexpr double kX[3] = {80, 220, 360};
  static constexpr double kY = 93;
  corvelline::DelayProcessor proc{false};
  std::shared_ptr<editortest::RecordingParams> params =
      std::make_shared<editortest::RecordingParams>();
  std::shared_ptr<panelkit::editor> ed;
};

TEST_F(FewStepsTest, TheWheelTheArrowsAndThePageKeysMoveOneStep) {
  const uint8_t up = host.keycodeOf(0xFF52), down = host.keycodeOf(0xFF54);
  const uint8_t right = host.keycodeOf(0xFF53), left = host.keycodeOf(0xFF51);
  const uint8_t pageUp = host.keycodeOf(0xFF55), pageDown = host.keycodeOf(0xFF56);
  enum action { wheelUp, wheelDown, key };
  struct step {
    action a;
    uint8_t keycode;
    // The value after this step, starting from where the step before left it. Feedback, for
    // example, climbs 0.25, 0.5, 0.75, 1 and then comes back down to 0.25.
    double value;
  };
  const struct {
    uint32_t id;
    std::vector<step> steps;
  } dials[] = {
      {kInvertFeedback,
       {{wheelUp, 0, 1},
        {wheelDown, 0, 0},
        {key, up, 1},
        {key, down, 0},
        {key, pageUp, 1},
        {key, pageDown, 0}}},
      {kFeedback,
       {{wheelUp, 0, 0.25},
        {key, right, 0.5},
        {key, pageUp, 0.75},
        {key, up, 1},
        {key, pageDown, 0.75},
        {key, left, 0.5},
        {wheelDown, 0, 0.25}}},
      {kDryMix,
       {{key, up, 1.0 / 9}, {key, pageUp, 2.0 / 9}, {wheelUp, 0, 3.0 / 9}, {key, pageDown, 2.0 / 9}}},
  };
  for (size_t i = 0; i < std::size(dials); ++i) {
    SCOPED_TRACE(i);
    const uint32_t id = dials[i].id;
    // A click on the knob focuses it (an empty gesture), and the window
    // takes the keyboard.
    host.motion(static_cast<int>(kX[i]), static_cast<int>(kY));
    host.button(1, true);
    host.button(1, false);
    // The click records a begin and an end with no perform between them, because the pointer does
    // not move.
    ASSERT_TRUE(calls(2));
    // Both sides must see the button released: the server, and the panel, which would otherwise
    // still hold the dial when the first step arrives.
    ASSERT_TRUE(
        tickUntil([&] { return host.pointerState() == 0 && ed->panel->held() == nullptr; }));
    ASSERT_EQ(ed->panel->focused(), ed->panel->widgets()[i].get());
    fake.fire();
    for (const step& s : dials[i].steps) {
      params->calls.clear();
      if (s.a == key) {
        host.key(s.keycode, true);
        host.key(s.keycode, false);
      } else {
        // X reports wheel notches as clicks of button 4 for up and button 5 for down.
        const uint8_t b = s.a == wheelUp ? 4 : 5;
        host.button(b, true);
        host.button(b, false);
      }
      ASSERT_TRUE(calls(3)) << "to " << s.value;
      EXPECT_EQ(params->calls, (std::vector<ParamCall>{begin(id), perform(id, s.value), end(id)}));
      EXPECT_DOUBLE_EQ(params->values[id], s.value);
    }
    // Without this the three calls of the last step would satisfy the next dial's wait for two
    // calls before its click was handled.
    params->calls.clear();
  }
}

// The delay's own layout builds, so the added dial with id 9 is the only reason for the refusal.
// An empty context is enough because the layout fails before a view exists.
TEST(NewEditorTest, ALayoutErrorGivesNoEditorAndOneLogLine) {
  corvelline::DelayProcessor proc{false};
  panelkit::Layout layout = delayLayout(proc);
  layout.Controls.push_back(
      panelkit::AsControl(panelkit::Dial{.Common = {.ID = 9}, .X = 20, .Y = 20}));
  testing::internal::CaptureStderr();
  auto view = panelkit::NewEditor(tarnic::EditorContext{},
                                  panelkit::RegistrySource(*proc.GetParameters()), layout);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(view, nullptr);
  EXPECT_EQ(log, "panelkit: \"Corvel\" has no parameter 9\n");
  // A null second argument gives a null view in turn.
  EXPECT_EQ(panelkit::NewView(tarnic::EditorContext{}, nullptr), nullptr);
}

// The scale may be set before the view is attached, and it multiplies the reported size: 440 x 190
// at factor 2 becomes 880 x 380. The failing cast to ResizableEditor shows that a host is offered
// scaling but no free resizing.
TEST(NewEditorTest, TheViewHasTheLayoutsSizeAndScales) {
  corvelline::DelayProcessor proc{false};
  auto view = panelkit::NewEditor(
      tarnic::EditorContext{}, panelkit::RegistrySource(*proc.GetParameters()), delayLayout(proc));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->InitialSize(), (tarnic::EditorSize{440, 190}));
  EXPECT_TRUE(view->SupportsPlatform(tarnic::PlatformX11EmbedWindowID));
  auto* scalable = dynamic_cast<tarnic::ScalableEditor*>(view.get());
  ASSERT_NE(scalable, nullptr);
  EXPECT_FALSE(scalable->SetScaleFactor(2));
  EXPECT_EQ(view->InitialSize(), (tarnic::EditorSize{880, 380}));
  EXPECT_EQ(dynamic_cast<tarnic::ResizableEditor*>(view.get()), nullptr);
}

}  // namespace
}  // namespace paneltest
