// Embedding: the child window, its properties, opening errors, closing.
#include <gtest/gtest.h>

#include <cstring>

#include "x_host.h"

namespace {

using xhost::Host;
using xhost::Recorder;
using xhost::reply;

struct visualCase {
  const char* name;
  uint8_t depth;  // 0: the root visual
};

TEST(Embed, ChildTakesTheParentsDepthAndVisualCarriesItsPropertiesAndIsMapped) {
  REQUIRE_X_DISPLAY();
  Host host;
  for (const visualCase c : {visualCase{"root visual", 0}, visualCase{"depth 32", 32}}) {
    SCOPED_TRACE(c.name);
    xcb_visualid_t visual = 0;
    if (c.depth) {
      visual = host.findVisual(c.depth, XCB_VISUAL_CLASS_TRUE_COLOR);
      ASSERT_NE(visual, 0u) << "the server has no depth-32 TrueColor visual";
    }
    const xcb_window_t parent = host.makeParent(440, 190, 0, visual, c.depth);
    Recorder rec;
    auto w = xhost::open(parent, rec);
    ASSERT_TRUE(w);
    const xcb_window_t child = xhost::childOf(*w);
    xcb_connection_t* x = host.conn();

    reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(x, xcb_query_tree(x, child), nullptr));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->parent, parent);
    reply<xcb_get_window_attributes_reply_t> pa(
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, parent), nullptr));
    reply<xcb_get_window_attributes_reply_t> ca(
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, child), nullptr));
    ASSERT_TRUE(pa && ca);
    EXPECT_EQ(ca->visual, pa->visual);
    EXPECT_EQ(ca->map_state, XCB_MAP_STATE_VIEWABLE);
    EXPECT_EQ(ca->all_event_masks, 0x22A07Fu);
    reply<xcb_get_geometry_reply_t> pg(
        xcb_get_geometry_reply(x, xcb_get_geometry(x, parent), nullptr));
    reply<xcb_get_geometry_reply_t> cg(
        xcb_get_geometry_reply(x, xcb_get_geometry(x, child), nullptr));
    ASSERT_TRUE(pg && cg);
    EXPECT_EQ(cg->depth, pg->depth);
    EXPECT_EQ(cg->x, 0);
    EXPECT_EQ(cg->y, 0);
    EXPECT_EQ(cg->width, 440);
    EXPECT_EQ(cg->height, 190);
    EXPECT_EQ(cg->border_width, 0);

    xcb_atom_t type = 0;
    uint8_t format = 0;
    EXPECT_EQ(host.property(child, XCB_ATOM_WM_NAME, &type, &format), "Corvel Line");
    EXPECT_EQ(type, XCB_ATOM_STRING);
    EXPECT_EQ(format, 8);
    const xcb_atom_t info = host.atom("_XEMBED_INFO");
    const std::string raw = host.property(child, info, &type, &format);
    EXPECT_EQ(type, info);
    EXPECT_EQ(format, 32);
    ASSERT_EQ(raw.size(), 8u);
    uint32_t words[2];
    std::memcpy(words, raw.data(), 8);
    EXPECT_EQ(words[0], 0u);  // protocol version
    EXPECT_EQ(words[1], 1u);  // XEMBED_MAPPED
  }
}

TEST(Embed, WindowWithoutInputAsksForButtonsExposureStructureAndFocusOnly) {
  REQUIRE_X_DISPLAY();
  Host host;
  const xcb_window_t parent = host.makeParent(100, 100);
  Recorder rec;
  auto w = xhost::open(parent, rec, {100, 100}, 0, "");
  ASSERT_TRUE(w);
  xcb_connection_t* x = host.conn();
  reply<xcb_get_window_attributes_reply_t> ca(xcb_get_window_attributes_reply(
      x, xcb_get_window_attributes(x, xhost::childOf(*w)), nullptr));
  ASSERT_TRUE(ca);
  EXPECT_EQ(ca->all_event_masks, 0x22A00Cu);
  // No title, no WM_NAME.
  xcb_atom_t type = 1;
  EXPECT_EQ(host.property(xhost::childOf(*w), XCB_ATOM_WM_NAME, &type), "");
  EXPECT_EQ(type, XCB_NONE);
}

TEST(Embed, OpenRefusesBadArgumentsAndUnsuitableParents) {
  REQUIRE_X_DISPLAY();
  Host host;
  const xcb_window_t good = host.makeParent(50, 50);
  const xcb_window_t inputOnly = host.makeInputOnly(50, 50);
  const xcb_visualid_t direct =
      host.findVisual(host.screen()->root_depth, XCB_VISUAL_CLASS_DIRECT_COLOR);
  xcb_window_t directParent = 0;
  if (direct) directParent = host.makeParent(50, 50, 0, direct, host.screen()->root_depth);
  const xcb_window_t gone = host.makeParent(50, 50);
  xcb_destroy_window(host.conn(), gone);
  host.sync();

  struct tc {
    const char* name;
    std::string_view platform;
    uint64_t parent;
    native::Size size;
    const char* want;
  };
  const tc cases[] = {
      {"zero parent", native::PlatformX11, 0, {10, 10}, "native: invalid parent or size"},
      {"zero width", native::PlatformX11, good, {0, 10}, "native: invalid parent or size"},
      {"negative height", native::PlatformX11, good, {10, -1}, "native: invalid parent or size"},
      {"too wide for X11",
       native::PlatformX11,
       good,
       {70000, 10},
       "native: invalid parent or size"},
      {"other platform", "HWND", good, {10, 10}, "native: unsupported"},
      {"destroyed parent", native::PlatformX11, gone, {10, 10}, "native: parent window is gone"},
      {"input-only parent",
       native::PlatformX11,
       inputOnly,
       {10, 10},
       "native: X11 parent is not an InputOutput window"},
      {"direct-colour parent",
       native::PlatformX11,
       directParent,
       {10, 10},
       "native: X11 visual is not TrueColor"},
  };
  for (const tc& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.parent == 0 && std::strcmp(c.name, "zero parent") != 0) continue;  // no such visual
    native::Options o;
    o.Size = c.size;
    auto [w, err] = native::Window::Open(c.platform, c.parent, o);
    EXPECT_FALSE(w);
    EXPECT_EQ(err.message(), c.want);
  }
  auto [w, err] = native::Window::Open("HWND", good, native::Options{{10, 10}, "", 0, nullptr});
  EXPECT_TRUE(support::is(err, native::ErrUnsupported()));
}

TEST(Embed, ClosedWindowRefusesOperationsAndIsDestroyedOnTheServer) {
  REQUIRE_X_DISPLAY();
  Host host;
  const xcb_window_t parent = host.makeParent(60, 40);
  Recorder rec;
  auto w = xhost::open(parent, rec, {60, 40});
  ASSERT_TRUE(w);
  const xcb_window_t child = xhost::childOf(*w);
  EXPECT_TRUE(w->Alive());
  EXPECT_EQ(w->BackingScale(), 1);
  EXPECT_EQ(w->BackingSize(), (native::Size{60, 40}));
  w->Close();
  EXPECT_TRUE(w->Closed());
  EXPECT_FALSE(w->Alive());
  EXPECT_EQ(w->BackingSize(), (native::Size{0, 0}));
  EXPECT_EQ(w->BackingScale(), 1);
  std::vector<uint8_t> pix(60 * 40 * 4);
  EXPECT_TRUE(support::is(w->Present({pix, 60, 40, 240}, {0, 0, 60, 40}), native::ErrClosed()));
  EXPECT_TRUE(support::is(w->Resize({10, 10}), native::ErrClosed()));
  EXPECT_TRUE(support::is(w->SetClipboardText("x"), native::ErrClosed()));
  EXPECT_EQ(w->Pump(256), 0);
  EXPECT_FALSE(w->Capture());
  w->RequestClipboardText();
  EXPECT_TRUE(rec.events.empty());

  xcb_connection_t* x = host.conn();
  reply<xcb_get_window_attributes_reply_t> ca(
      xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, child), nullptr));
  EXPECT_FALSE(ca) << "the child outlived Close";
}

TEST(Embed, DestroyingTheParentDeliversClosedAndLaterCallsFail) {
  REQUIRE_X_DISPLAY();
  Host host;
  const xcb_window_t parent = host.makeParent(80, 30);
  Recorder rec;
  auto w = xhost::open(parent, rec, {80, 30});
  ASSERT_TRUE(w);
  xcb_destroy_window(host.conn(), parent);
  host.sync();
  ASSERT_TRUE(
      xhost::pumpUntil(*w, rec, [](auto& ev) { return xhost::hasKind(ev, native::EventClosed); }));
  std::vector<uint8_t> pix(80 * 30 * 4);
  support::Error err = w->Present({pix, 80, 30, 320}, {0, 0, 80, 30});
  EXPECT_TRUE(support::is(err, native::ErrParentGone()));
  EXPECT_EQ(err.message(), "native: parent window is gone");
  EXPECT_TRUE(support::is(w->Resize({81, 30}), native::ErrParentGone()));
  EXPECT_FALSE(w->Alive());
  EXPECT_EQ(w->SetClipboardText("abc").message(), "native: clipboard text empty or too long");
  rec.events.clear();
  w->RequestClipboardText();
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_EQ(rec.events[0].Kind, native::EventPaste);
  EXPECT_FALSE(rec.events[0].Ok);
  w->Close();
}

TEST(Embed, StructureEventsSentByAnotherClientAreIgnored) {
  REQUIRE_X_DISPLAY();
  Host host;
  const xcb_window_t parent = host.makeParent(40, 30);
  Recorder rec;
  auto w = xhost::open(parent, rec, {40, 30});
  ASSERT_TRUE(w);
  const xcb_window_t child = xhost::childOf(*w);
  // Everything the server generated itself (the first Expose) first.
  ASSERT_TRUE(
      xhost::pumpUntil(*w, rec, [](auto& ev) { return xhost::hasKind(ev, native::EventPaint); }));
  rec.take();

  // A hostile client claims the window was unmapped and destroyed.
  xcb_unmap_notify_event_t u = {};
  u.response_type = XCB_UNMAP_NOTIFY;
  u.event = child;
  u.window = child;
  native::sendEvent(host.conn(), child, XCB_EVENT_MASK_STRUCTURE_NOTIFY, u);
  xcb_destroy_notify_event_t d = {};
  d.response_type = XCB_DESTROY_NOTIFY;
  d.event = child;
  d.window = child;
  native::sendEvent(host.conn(), child, XCB_EVENT_MASK_STRUCTURE_NOTIFY, d);
  // A sent Expose behind them marks when the pump has read them.
  xcb_expose_event_t e = {};
  e.response_type = XCB_EXPOSE;
  e.window = child;
  e.width = 1;
  e.height = 1;
  native::sendEvent(host.conn(), child, XCB_EVENT_MASK_EXPOSURE, e);
  host.sync();
  ASSERT_TRUE(
      xhost::pumpUntil(*w, rec, [](auto& ev) { return xhost::hasKind(ev, native::EventPaint); }));
  EXPECT_FALSE(xhost::hasKind(rec.events, native::EventClosed));
  EXPECT_FALSE(xhost::hasKind(rec.events, native::EventFocusOut));
  EXPECT_TRUE(w->Alive());
  std::vector<uint8_t> pix(40 * 30 * 4);
  EXPECT_FALSE(w->Present({pix, 40, 30, 160}, {0, 0, 40, 30}));

  // The server's own DestroyNotify still closes it.
  xcb_destroy_window(host.conn(), parent);
  host.sync();
  ASSERT_TRUE(
      xhost::pumpUntil(*w, rec, [](auto& ev) { return xhost::hasKind(ev, native::EventClosed); }));
  EXPECT_FALSE(w->Alive());
}

TEST(Embed, HandlerMayCloseOrDestroyTheWindowInsidePump) {
  REQUIRE_X_DISPLAY();
  Host host;
  const xcb_window_t parent = host.makeParent(30, 30);
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy);
    std::unique_ptr<native::Window> w;
    int calls = 0;
    native::Options o;
    o.Size = {30, 30};
    o.Input = native::InputKeys;
    o.Handler = [&](native::Window& self, const native::Event&) {
      ++calls;
      if (destroy) {
        w.reset();
      } else {
        self.Close();
      }
      return true;
    };
    auto [opened, err] = native::Window::Open(native::PlatformX11, parent, std::move(o));
    ASSERT_FALSE(err) << err.message();
    w = std::move(opened);
    native::Window* raw = w.get();
    // The first Expose reaches the handler, which ends the window; Pump
    // must stop there without touching it again.
    ASSERT_TRUE(xhost::waitFor([&] {
      if (w) w->Pump(256);
      return calls > 0;
    }));
    EXPECT_EQ(calls, 1);
    if (!destroy) {
      EXPECT_TRUE(raw->Closed());
      EXPECT_EQ(raw->Pump(256), 0);
    } else {
      EXPECT_FALSE(w);
    }
  }
}

}  // namespace
