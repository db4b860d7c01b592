// Show and hide of the embedded child, and the connection's descriptor for a
// host's loop: readable when events wait, drained without a round trip.
#include <gtest/gtest.h>
#include <poll.h>

#include <cstring>
#include <vector>

#include "x_host.h"

namespace {

using xhost::Host;
using xhost::Recorder;
using xhost::reply;

uint8_t mapState(Host& host, xcb_window_t w) {
  xcb_connection_t* x = host.conn();
  reply<xcb_get_window_attributes_reply_t> a(
      xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, w), nullptr));
  return a ? a->map_state : 0xFF;
}

uint32_t embedFlags(Host& host, xcb_window_t w) {
  const std::string raw = host.property(w, host.atom("_XEMBED_INFO"));
  if (raw.size() != 8) return 0xFFFFFFFFu;
  uint32_t words[2];
  std::memcpy(words, raw.data(), 8);
  return words[1];
}

bool readable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, timeoutMs) == 1 && (p.revents & POLLIN) != 0;
}

TEST(Visibility, HideUnmapsAndKeepsTheWindowShowMapsAgain) {
  REQUIRE_X_DISPLAY();
  Host host;
  const xcb_window_t parent = host.makeParent(440, 190);
  Recorder rec;
  auto w = xhost::open(parent, rec);
  ASSERT_TRUE(w);
  const xcb_window_t child = xhost::childOf(*w);
  const int fd = w->ConnectionFd();
  EXPECT_TRUE(w->Visible());

  struct step {
    const char* name;
    bool show;
    uint8_t state;
    uint32_t flags;
  };
  // Twice each way: a repeated call changes nothing.
  for (const step s : {step{"hide", false, XCB_MAP_STATE_UNMAPPED, 0},
                       step{"hide again", false, XCB_MAP_STATE_UNMAPPED, 0},
                       step{"show", true, XCB_MAP_STATE_VIEWABLE, 1},
                       step{"show again", true, XCB_MAP_STATE_VIEWABLE, 1}}) {
    SCOPED_TRACE(s.name);
    ASSERT_FALSE(s.show ? w->Show() : w->Hide());
    host.sync();
    EXPECT_EQ(w->Visible(), s.show);
    EXPECT_EQ(mapState(host, child), s.state);
    EXPECT_EQ(embedFlags(host, child), s.flags);  // XEMBED_MAPPED
    // The same window and connection all along.
    EXPECT_EQ(xhost::childOf(*w), child);
    EXPECT_EQ(w->ConnectionFd(), fd);
    EXPECT_TRUE(w->Alive());
    w->Pump(256);
    EXPECT_FALSE(xhost::hasKind(rec.take(), native::EventClosed));
  }

  // Hidden, it still takes frames and a size.
  ASSERT_FALSE(w->Hide());
  const std::vector<uint8_t> pixels(size_t{440} * 190 * 4, 0x80);
  const native::Image img{pixels, 440, 190, 440 * 4};
  EXPECT_FALSE(w->Present(img, {0, 0, 440, 190}));
  EXPECT_FALSE(w->Resize({300, 100}));
  ASSERT_FALSE(w->Show());
  host.sync();
  xcb_connection_t* x = host.conn();
  reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(x, xcb_get_geometry(x, child), nullptr));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->width, 300);
  EXPECT_EQ(g->height, 100);

  w->Close();
  EXPECT_FALSE(w->Visible());
  EXPECT_EQ(w->ConnectionFd(), -1);
  EXPECT_EQ(w->Show(), native::ErrClosed());
  EXPECT_EQ(w->Hide(), native::ErrClosed());
  EXPECT_EQ(w->Drain(256), 0);
}

TEST(Visibility, TheDescriptorTurnsReadableForEventsAndDrainTakesThemWithoutWaiting) {
  REQUIRE_X_DISPLAY();
  Host host;
  const xcb_window_t parent = host.makeParent(440, 190);
  Recorder rec;
  auto w = xhost::open(parent, rec);
  ASSERT_TRUE(w);
  host.motion(300, 300);
  w->Pump(256);
  rec.take();
  const int fd = w->ConnectionFd();
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(readable(fd, 0));

  // The pointer entering makes the server write to our connection.
  host.motion(100, 50);
  ASSERT_TRUE(readable(fd, 3000));
  int taken = 0;
  ASSERT_TRUE(xhost::waitFor([&] {
    taken += w->Drain(256);
    return xhost::hasKind(rec.events, native::EventEnter);
  }));
  EXPECT_GT(taken, 0);
  // Drained: nothing left to read, and a drain with nothing pending is a no-op.
  EXPECT_FALSE(readable(fd, 0));
  EXPECT_EQ(w->Drain(256), 0);
  EXPECT_EQ(w->Drain(0), 0);
}

}  // namespace
