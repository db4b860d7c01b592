// Keyboard focus: directly, and through an XEMBED embedder.
#include <gtest/gtest.h>

#include "x_host.h"

namespace {

using native::Event;
using xhost::Host;
using xhost::Recorder;
using xhost::reply;

// Builds a 32-bit-format client message whose slots hold time, message, detail and data1; slot 4
// stays zero from the initializer. The event mask 0 makes the server deliver it to the client that
// created `to`, whatever events that client selected.
void sendEmbed(Host& host, xcb_window_t to, uint32_t message, uint32_t detail = 0,
               uint32_t data1 = 0) {
  xcb_client_message_event_t m = {};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = to;
  m.type = host.atom("_XEMBED");
  m.data.data32[0] = XCB_CURRENT_TIME;
  m.data.data32[1] = message;
  m.data.data32[2] = detail;
  m.data.data32[3] = data1;
  xcb_send_event(host.conn(), 0, to, 0, reinterpret_cast<const char*>(&m));
  host.sync();
}

TEST(Focus, WithoutAnEmbedderFocusIsSetOnTheChild) {
  REQUIRE_X_DISPLAY();
  Host host;
  const xcb_window_t parent = host.makeParent(100, 50);
  Recorder rec;
  auto w = xhost::open(parent, rec, {100, 50});
  ASSERT_TRUE(w);
  host.motion(500, 500);
  w->Focus();
  ASSERT_TRUE(
      xhost::pumpUntil(*w, rec, [](auto& ev) { return xhost::hasKind(ev, native::EventFocusIn); }));
  xcb_connection_t* x = host.conn();
  reply<xcb_get_input_focus_reply_t> f(
      xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
  ASSERT_TRUE(f);
  // The server is asked over the host's own connection, so the check does not depend on what the
  // window believes about itself.
  EXPECT_EQ(f->focus, xhost::childOf(*w));
  EXPECT_EQ(f->revert_to, XCB_INPUT_FOCUS_PARENT);

  rec.take();
  xcb_set_input_focus(x, XCB_INPUT_FOCUS_POINTER_ROOT, parent, XCB_CURRENT_TIME);
  host.sync();
  ASSERT_TRUE(xhost::pumpUntil(*w, rec,
                               [](auto& ev) { return xhost::hasKind(ev, native::EventFocusOut); }));
}

TEST(Focus, XembedMessagesDriveFocusAndRequestsGoToTheEmbedder) {
  REQUIRE_X_DISPLAY();
  Host host;
  const xcb_window_t parent = host.makeParent(100, 50);
  Recorder rec;
  auto w = xhost::open(parent, rec, {100, 50});
  ASSERT_TRUE(w);
  const xcb_window_t child = xhost::childOf(*w);
  host.drain();
  // Message 0 carries the embedder's window in data1. Once it is handled, Focus() asks that window
  // for the focus and no longer sets it itself.
  sendEmbed(host, child, 0, 0, parent);  // EMBEDDED_NOTIFY
  w->Pump(256);
  EXPECT_EQ(xhost::x11Of(*w)->embedder(), parent);

  w->Focus();
  const xcb_atom_t xembed = host.atom("_XEMBED");
  // Events made by SendEvent have the top bit set, so a client message arrives as 0xA1; masking
  // with 0x7F gives 33, XCB_CLIENT_MESSAGE.
  auto msg = host.waitEvent([&](const xcb_generic_event_t& e) {
    return (e.response_type & 0x7F) == XCB_CLIENT_MESSAGE &&
           reinterpret_cast<const xcb_client_message_event_t&>(e).type == xembed;
  });
  ASSERT_TRUE(msg);
  auto& m = reinterpret_cast<const xcb_client_message_event_t&>(*msg);
  EXPECT_EQ(m.window, parent);
  EXPECT_EQ(m.format, 32);
  EXPECT_EQ(m.data.data32[0], 0u);
  EXPECT_EQ(m.data.data32[1], 3u);  // REQUEST_FOCUS
  EXPECT_EQ(m.data.data32[2], 0u);

  struct tc {
    uint32_t message;
    bool delivers;
    native::EventKind kind;
  };
  // Message 1 yields no event, so its kind is a filler. Message 2 yields FocusOut although 5 has
  // just done so and nothing gave the focus back between them.
  for (const tc c : {tc{4, true, native::EventFocusIn}, tc{5, true, native::EventFocusOut},
                     tc{1, false, native::EventFocusIn}, tc{2, true, native::EventFocusOut}}) {
    SCOPED_TRACE(c.message);
    rec.take();
    sendEmbed(host, child, c.message);
    w->Pump(256);
    ASSERT_EQ(rec.events.size(), c.delivers ? 1u : 0u);
    if (c.delivers) {
      EXPECT_EQ(rec.events[0].Kind, c.kind);
    }
  }
}

TEST(Focus, WindowWithoutInputIgnoresFocusInFromTheEmbedder) {
  REQUIRE_X_DISPLAY();
  Host host;
  const xcb_window_t parent = host.makeParent(100, 50);
  Recorder rec;
  auto w = xhost::open(parent, rec, {100, 50}, 0);
  ASSERT_TRUE(w);
  w->Pump(256);
  rec.take();
  sendEmbed(host, xhost::childOf(*w), 4);
  sendEmbed(host, xhost::childOf(*w), 5);
  w->Pump(256);
  // Both messages are handled in one Pump, so exactly one event means that 4 was dropped while 5
  // still got through.
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(rec.events[0].Kind, native::EventFocusOut);
}

}  // namespace
