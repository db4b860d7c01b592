// The host window as the embedder: what the editor's child learns from it,
// where the keyboard goes, which keys come back to the host, and the
// window manager's close button.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "tests/host-window/probe_host.h"

namespace probetest {
namespace {

using namespace std::chrono_literals;

constexpr int32_t kAt = 50;  // the host window's place on the screen

class HostWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_X_DISPLAY();
    ASSERT_TRUE(h.driver);
    session = h.open(1, kAt, kAt);
    ASSERT_TRUE(session);
    ASSERT_TRUE(session->WaitFirstFrame(3s));
  }
  void TearDown() override {
    if (session) session->Close();
    xhost::resetFocus(x);
  }

  xcb_window_t focusWindow() {
    xhost::reply<xcb_get_input_focus_reply_t> r(
        xcb_get_input_focus_reply(x.conn(), xcb_get_input_focus(x.conn()), nullptr));
    return r ? r->focus : 0;
  }
  void click(int wx, int wy) {
    x.motion(kAt + wx, kAt + wy);
    x.button(1, true);
    x.button(1, false);
  }
  // Runs the editor's ticks and the host window's events until `done`.
  bool runUntil(const std::function<bool()>& done) { return session->RunUntil(done, 3s); }

  probeHost h;
  xhost::Host x;
  std::unique_ptr<hostwin::EditorSession> session;
};

TEST_F(HostWindowTest, TheEditorIsEmbeddedAnnouncedAndShowsItsFirstFrame) {
  hostwin::HostWindow& w = session->window();
  const xcb_window_t child = w.child();
  ASSERT_NE(child, 0u);
  xhost::reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(x.conn(), xcb_query_tree(x.conn(), child), nullptr));
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->parent, w.id());
  // The child's XEMBED_INFO says mapped; our EMBEDDED_NOTIFY makes it ask
  // us for the focus instead of taking it (checked below).
  EXPECT_EQ(x.property(child, x.atom("_XEMBED_INFO")).size(), 8u);
  EXPECT_EQ(w.width(), 200);
  EXPECT_EQ(w.height(), 100);
  ASSERT_TRUE(session->firstFrameAfter());
  EXPECT_GT(session->firstFrameAfter()->count(), 0);

  pngio::RgbaImage shot;
  ASSERT_FALSE(w.Capture(shot));
  EXPECT_EQ(pngio::DifferingPixels(shot, probeImage(1, 0.25, false)), 0u);
}

TEST_F(HostWindowTest, AClickMakesTheEditorAskForFocusWhichTheHostGivesIt) {
  const xcb_window_t child = session->window().child();
  click(100, 50);
  EXPECT_TRUE(runUntil([&] { return focusWindow() == child; }));
  // The focus square lights up once the editor has heard of its focus.
  EXPECT_TRUE(showsSoon(*session, probeImage(1, 0.5, true)));

  using K = host::HandlerCall::Kind;
  const auto calls = h.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, K::BeginEdit);
  EXPECT_EQ(calls[1].kind, K::PerformEdit);
  EXPECT_EQ(calls[1].value, 0.5);
  EXPECT_EQ(calls[2].kind, K::EndEdit);
}

TEST_F(HostWindowTest, TheTopLevelLosingAndRegainingTheFocusIsPassedOnToTheEditor) {
  click(100, 50);
  ASSERT_TRUE(runUntil([&] { return focusWindow() == session->window().child(); }));
  ASSERT_TRUE(showsSoon(*session, probeImage(1, 0.5, true)));

  // A window manager moves the focus to another application...
  const xcb_window_t other = x.makeParent(20, 20, 0, 0, 0, 400, 400);
  xcb_set_input_focus(x.conn(), XCB_INPUT_FOCUS_PARENT, other, XCB_CURRENT_TIME);
  x.sync();
  EXPECT_TRUE(showsSoon(*session, probeImage(1, 0.5, false)));
  // ...and back to the host's top-level, which hands it to the editor.
  xcb_set_input_focus(x.conn(), XCB_INPUT_FOCUS_PARENT, session->window().id(), XCB_CURRENT_TIME);
  x.sync();
  EXPECT_TRUE(runUntil([&] { return focusWindow() == session->window().child(); }));
  EXPECT_TRUE(showsSoon(*session, probeImage(1, 0.5, true)));
}

TEST_F(HostWindowTest, KeysTheEditorDoesNotUseArriveAtTheHostWindow) {
  std::vector<hostwin::HostKey> keys;
  session->window().onKey = [&](const hostwin::HostKey& k) { keys.push_back(k); };
  click(10, 50);
  ASSERT_TRUE(runUntil([&] { return focusWindow() == session->window().child(); }));
  const size_t edits = h.calls().size();

  const uint8_t a = x.keycodeOf('a');
  x.key(a, true);
  x.key(a, false);
  ASSERT_TRUE(runUntil([&] { return keys.size() == 2; }));
  EXPECT_TRUE(keys[0].press);
  EXPECT_FALSE(keys[1].press);
  for (const auto& k : keys) {
    EXPECT_EQ(k.keycode, a);
    EXPECT_TRUE(k.sent) << "passed on by the editor";
  }

  // A key the editor uses stays there.
  const uint8_t up = x.keycodeOf(0xFF52);
  x.key(up, true);
  x.key(up, false);
  ASSERT_TRUE(runUntil([&] { return h.calls().size() == edits + 3; }));
  session->RunUntil([] { return false; }, 50ms);
  EXPECT_EQ(keys.size(), 2u);
}

TEST_F(HostWindowTest, TheCloseButtonIsReportedAsACloseRequest) {
  int requests = 0;
  session->window().onCloseRequest = [&] { ++requests; };
  xcb_client_message_event_t m = {};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = session->window().id();
  m.type = x.atom("WM_PROTOCOLS");
  m.data.data32[0] = x.atom("WM_DELETE_WINDOW");
  xcb_send_event(x.conn(), 0, m.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char*>(&m));
  x.sync();
  EXPECT_TRUE(runUntil([&] { return requests == 1; }));
}

}  // namespace
}  // namespace probetest
