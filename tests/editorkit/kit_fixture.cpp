/*
 * Sets up an editor view over a test-owned parent window, with a fake host in place of the real
 * one. SetUp creates the parent before the view, but attaching is left to each test. The helpers
 * find the view's window by asking the X server for the parent's children, send events to it, and
 * then fire the fake host until the view has reacted.
 */
#include "tests/editorkit/kit_fixture.h"

namespace kittest {

editorkit::Options panelOptions() {
  editorkit::Options o;
  o.Title = "Corvel Line";
  o.Input = native::InputKeys | native::InputText;
  o.Scalable = true;
  o.BackingResolution = true;
  return o;
}

void KitTest::SetUp() {
  REQUIRE_X_DISPLAY();
  parent = host.makeParent(1000, 600);
  make();
}

void KitTest::make(editorkit::Options options, std::shared_ptr<editorkit::Content> c) {
  view.reset();
  view = editorkit::New(fake.context(), c ? std::move(c) : content, std::move(options));
  // The fake host is handed a plain pointer, so it has to be renewed whenever the view is
  // replaced.
  fake.view = view.get();
}

std::vector<xcb_window_t> KitTest::children(xcb_window_t of) {
  xcb_connection_t* x = host.conn();
  xhost::reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(x, xcb_query_tree(x, of ? of : parent), nullptr));
  if (!tree) return {};
  const xcb_window_t* w = xcb_query_tree_children(tree.get());
  // The child list lies inside the reply, so it is copied out before the reply is released.
  return {w, w + xcb_query_tree_children_length(tree.get())};
}

xcb_window_t KitTest::child() {
  std::vector<xcb_window_t> c = children();
  // A count other than one fails the test but does not stop it, so the empty case still needs the
  // 0 below.
  EXPECT_EQ(c.size(), 1u);
  return c.empty() ? 0 : c.front();
}

geometry KitTest::geometryOf(xcb_window_t w) {
  xcb_connection_t* x = host.conn();
  xhost::reply<xcb_get_geometry_reply_t> g(
      xcb_get_geometry_reply(x, xcb_get_geometry(x, w), nullptr));
  if (!g) return {};
  return {g->width, g->height};
}

void KitTest::sendMotion(int16_t x, int16_t y) {
  xcb_motion_notify_event_t m = {};
  m.response_type = XCB_MOTION_NOTIFY;
  m.event = child();
  m.root = host.root();
  m.event_x = x;
  m.event_y = y;
  m.same_screen = 1;
  // With an empty event mask the X server delivers to the client that created the window, which is
  // how the event reaches the view's own connection.
  xcb_send_event(host.conn(), 0, m.event, 0, reinterpret_cast<const char*>(&m));
  host.sync();
}

void KitTest::sendButton(uint8_t button, bool press, int16_t x, int16_t y) {
  xcb_button_press_event_t b = {};
  b.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
  b.detail = button;
  b.event = child();
  b.root = host.root();
  b.event_x = x;
  b.event_y = y;
  b.same_screen = 1;
  xcb_send_event(host.conn(), 0, b.event, 0, reinterpret_cast<const char*>(&b));
  host.sync();
}

bool KitTest::tickUntil(const std::function<bool()>& done) {
  return xhost::waitFor([&] {
    // Fires before checking, so the condition is first tested after one tick.
    fake.fire();
    return done();
  });
}

}  // namespace kittest
