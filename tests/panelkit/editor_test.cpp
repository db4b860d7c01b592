// The editor adapter: the delay's panel inside the editor kit's view on a
// real X server, driven by the host's key calls and the window's own keys;
// and NewEditor's answer to a layout that does not build.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editorkit/view.h"
#include "panelkit/editor.h"
#include "panelkit/editor_adapter.h"
#include "tests/editorkit/kit_fixture.h"
#include "tests/panelkit/delay_fixture.h"

namespace paneltest {
namespace {

using editortest::begin;
using editortest::end;
using editortest::ParamCall;
using editortest::perform;

constexpr tarnic::EditorKey kTab{0, 2, 0}, kEnter{0, 4, 0}, kUp{0, 12, 0};

class EditorTest : public kittest::KitTest {
 protected:
  void SetUp() override {
    REQUIRE_X_DISPLAY();
    parent = host.makeParent(1000, 600);
    for (uint32_t id = kDelayLength; id <= kWetMix; ++id) {
      params->values[id] = proc.Param(static_cast<corvelline::ParamID>(id)).GetNormalized();
    }
    panelkit::NewResult r =
        panelkit::New(params, panelkit::RegistrySource(*proc.GetParameters()), delayLayout(proc));
    ASSERT_FALSE(r.Err) << r.Err.message();
    ed = std::make_shared<panelkit::editor>(std::move(r.Panel));
    view = editorkit::New(fake.context(), ed, panelkit::editorOptions(ed->panel->layout));
    fake.view = view.get();
    ASSERT_FALSE(attach());
  }

  bool hostKey(tarnic::EditorKey k, bool down = true) { return input().OnKey(k, down); }
  panelkit::widget* focused() { return ed->panel->focus; }
  panelkit::widget* widget(size_t i) { return ed->panel->widgets.at(i).get(); }

  // A key press the server delivers to the editor's own window.
  void sendKey(uint32_t keysym) {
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

TEST_F(EditorTest, AfterTheWindowsOwnKeyPressHostKeysAreIgnoredUntilFocusIsLost) {
  sendKey(0xff09);  // Tab
  ASSERT_TRUE(tickUntil([&] { return focused() == widget(0); }));
  EXPECT_TRUE(ed->nativeKeys);
  EXPECT_FALSE(hostKey(kUp));
  EXPECT_FALSE(hostKey(kTab));
  EXPECT_EQ(focused(), widget(0));
  EXPECT_TRUE(params->calls.empty());

  input().OnFocus(false);
  EXPECT_FALSE(ed->nativeKeys);
  EXPECT_EQ(focused(), nullptr);
  EXPECT_TRUE(hostKey(kTab));
  EXPECT_EQ(focused(), widget(0));
}

TEST_F(EditorTest, KeypadNineWithoutACharacterTypesANineIntoTheOpenEntry) {
  ASSERT_TRUE(hostKey(kTab));
  ASSERT_TRUE(hostKey(kEnter));
  ASSERT_TRUE(ed->panel->entry.has_value());
  EXPECT_TRUE(hostKey({0, 33, 0}));
  EXPECT_EQ(ed->panel->entry->text, U"9");
  EXPECT_TRUE(hostKey({0, 19, 0}));  // the keypad's Enter applies it
  EXPECT_FALSE(ed->panel->entry.has_value());
  EXPECT_EQ(proc.Param(kDelayLength).Denormalize(params->values[kDelayLength]), 9);
}

TEST_F(EditorTest, QWithTheAlternateModifierIsNotUsedByADial) {
  ASSERT_TRUE(hostKey(kTab));
  params->calls.clear();
  EXPECT_FALSE(hostKey({'q', 0, 2}));
  EXPECT_TRUE(params->calls.empty());
  EXPECT_FALSE(ed->panel->entry.has_value());
}

TEST_F(EditorTest, AFailedCopyIsLoggedOnceAndChangesNothing) {
  testing::internal::CaptureStderr();
  ed->SetClipboardText(std::string(70000, 'x'));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log, "panelkit: copy: native: clipboard text empty or too long\n");
}

TEST_F(EditorTest, RemovingTheViewDetachesThePanel) {
  ASSERT_TRUE(hostKey(kTab));
  view->Remove();
  EXPECT_EQ(ed->kit, nullptr);
  EXPECT_EQ(ed->panel->window, nullptr);
  EXPECT_EQ(focused(), nullptr);
  EXPECT_FALSE(hostKey(kTab));
}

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
  EXPECT_EQ(panelkit::NewView(tarnic::EditorContext{}, nullptr), nullptr);
}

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
