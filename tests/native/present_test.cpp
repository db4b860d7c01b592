// Presentation: pixels on the server, PutImage banding, Expose, resizing.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "native/convert/convert.h"
#include "tests/common/alloc_counter.h"
#include "x_host.h"

namespace {

using xhost::Host;
using xhost::Recorder;
using xhost::reply;

struct frame {
  std::vector<uint8_t> pix;
  int32_t w, h;
  // The first three bytes depend on x and y in different ways, so shifted rows or swapped channels
  // show up as mismatches. With seed 0, the pixel at x = 2, y = 1 is 14, 3, 3. Values wrap at 256.
  frame(int32_t width, int32_t height, uint8_t seed = 0)
      : pix(size_t(width) * height * 4), w(width), h(height) {
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        uint8_t* p = &pix[(size_t(y) * w + x) * 4];
        p[0] = uint8_t(x * 7 + seed);
        p[1] = uint8_t(y * 3 + seed);
        p[2] = uint8_t(x ^ y);
        p[3] = 0x80;
      }
  }
  native::Image image() const { return {pix, w, h, w * 4}; }
  native::Rect all() const { return {0, 0, w, h}; }
};

using bands = std::vector<std::pair<int32_t, int32_t>>;

struct bandLog {
  bands seen;
  explicit bandLog(native::Window& w) {
    // The callback captures `this`, so a bandLog must stay where it was built and outlive every
    // Present on the window.
    xhost::x11Of(w)->onPutImage = [this](int32_t y, int32_t rows) { seen.emplace_back(y, rows); };
  }
  // Empties the log as it returns it, so each check sees just the bands sent since the previous
  // one.
  bands take() { return std::exchange(seen, {}); }
};

TEST(Present, FrameReadBackFromTheServerMatchesTheConvertedPixels) {
  REQUIRE_X_DISPLAY();
  Host host;
  // Depth 0 leaves the parent's visual and depth unspecified; 32 needs a matching visual looked up
  // first. The depth is also the seed, so the two rounds draw different pixels.
  for (uint8_t depth : {uint8_t(0), uint8_t(32)}) {
    SCOPED_TRACE(int(depth));
    xcb_visualid_t visual = depth ? host.findVisual(32, XCB_VISUAL_CLASS_TRUE_COLOR) : 0;
    if (depth) {
      ASSERT_NE(visual, 0u);
    }
    const xcb_window_t parent = host.makeParent(64, 24, 0, visual, depth);
    Recorder rec;
    auto w = xhost::open(parent, rec, {64, 24});
    ASSERT_TRUE(w);
    const frame f(64, 24, depth);
    ASSERT_FALSE(w->Present(f.image(), f.all()));
    ASSERT_TRUE(w->Alive());  // a round trip: the server has drawn the frame

    native::Visual v;
    v.Depth = depth ? 32 : host.screen()->root_depth;
    v.BitsPerPixel = 32;
    v.Red = 0xFF0000;
    v.Green = 0xFF00;
    v.Blue = 0xFF;
    std::vector<uint8_t> want(v.Stride(64) * 24);
    // The expected bytes come from a direct Convert() with a visual described by hand, so what the
    // server returns is compared with a result that did not pass through the window.
    ASSERT_FALSE(native::Convert(v, f.image(), 64, want, 24, 0, 24));

    xcb_connection_t* x = host.conn();
    reply<xcb_get_image_reply_t> img(xcb_get_image_reply(
        x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, xhost::childOf(*w), 0, 0, 64, 24, ~0u),
        nullptr));
    ASSERT_TRUE(img);
    // Must hold before the loop below, which indexes the server's data by the size of `want`.
    ASSERT_EQ(xcb_get_image_data_length(img.get()), int(want.size()));
    const uint8_t* got = xcb_get_image_data(img.get());
    size_t mismatches = 0;
    for (size_t i = 0; i < want.size(); ++i) {
      // A depth-24 image carries an undefined fourth byte.
      if (!depth && i % 4 == 3) continue;
      mismatches += got[i] != want[i];
    }
    EXPECT_EQ(mismatches, 0u);
    if (depth) {
      // The source alpha is 0x80, so 0xFF shows that the window gets opaque pixels.
      EXPECT_EQ(got[3], 0xFF);
    }
  }
}

TEST(Present, LargeFrameIsSentInBandsThatFitTheRequestSize) {
  REQUIRE_X_DISPLAY();
  Host host;
  // The server's core request limit of 65535 units: 262116 bytes per request.
  ASSERT_EQ(xcb_get_setup(host.conn())->maximum_request_length, 65535);
  const xcb_window_t parent = host.makeParent(440, 190);
  Recorder rec;
  auto w = xhost::open(parent, rec);
  ASSERT_TRUE(w);
  bandLog log(*w);
  const frame f(440, 190);
  ASSERT_FALSE(w->Present(f.image(), f.all()));
  // A row is 440 * 4 = 1760 bytes, and 262116 / 1760 allows 148 whole rows. The remaining 42 go in
  // a second request.
  EXPECT_EQ(log.take(), (bands{{0, 148}, {148, 42}}));

  // A valid frame of the same size: only the rows asked for.
  ASSERT_FALSE(w->Present(f.image(), {0, 10, 440, 20}));
  // Bands are a first row and a row count, while the rectangle gives its edges: 10 to 20, with the
  // end excluded, is ten rows from row 10.
  EXPECT_EQ(log.take(), (bands{{10, 10}}));
  // A rectangle past the image is cut at its edge.
  ASSERT_FALSE(w->Present(f.image(), {0, 180, 440, 400}));
  EXPECT_EQ(log.take(), (bands{{180, 10}}));
  // An image of another size is scaled: the whole window again.
  const frame small(220, 95);
  ASSERT_FALSE(w->Present(small.image(), {0, 0, 10, 10}));
  EXPECT_EQ(log.take(), (bands{{0, 148}, {148, 42}}));
}

TEST(Present, AfterAResizeThePartialPresentConvertsTheWholeFrame) {
  REQUIRE_X_DISPLAY();
  Host host;
  const xcb_window_t parent = host.makeParent(440, 300);
  Recorder rec;
  auto w = xhost::open(parent, rec, {440, 190});
  ASSERT_TRUE(w);
  bandLog log(*w);
  const frame f(440, 190);
  ASSERT_FALSE(w->Present(f.image(), f.all()));
  log.take();
  ASSERT_FALSE(w->Resize({440, 200}));
  EXPECT_EQ(w->Size(), (native::Size{440, 200}));
  const frame g(440, 200);
  ASSERT_FALSE(w->Present(g.image(), {0, 0, 440, 5}));
  // Five rows were asked for, but the converted frame still had the old height, so all 200 rows go
  // out as 148 + 52.
  EXPECT_EQ(log.take(), (bands{{0, 148}, {148, 52}}));
  EXPECT_EQ(w->Resize({0, 5}).message(), "native: invalid size");
}

TEST(Present, ResizingToTheSameSizeSendsNothing) {
  REQUIRE_X_DISPLAY();
  Host host;
  // This mask is what makes the server tell the host about size changes of the parent's children.
  const xcb_window_t parent = host.makeParent(200, 100, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
  Recorder rec;
  auto w = xhost::open(parent, rec, {100, 50});
  ASSERT_TRUE(w);
  bandLog log(*w);
  const frame f(100, 50);
  ASSERT_FALSE(w->Present(f.image(), f.all()));
  log.take();
  // Clears the notifications from opening the window, so that the first one found below comes from
  // the resizes.
  host.drain();
  ASSERT_FALSE(w->Resize({100, 50}));
  ASSERT_FALSE(w->Resize({120, 50}));
  // The parent hears of the child's configuration changes; the first one
  // already has the new size, so the same-size resize sent no request.
  auto ev = host.waitEvent([](const xcb_generic_event_t& e) {
    return (e.response_type & 0x7F) == XCB_CONFIGURE_NOTIFY;
  });
  ASSERT_TRUE(ev);
  EXPECT_EQ(reinterpret_cast<const xcb_configure_notify_event_t&>(*ev).width, 120);
  // And the same-size resize kept the frame valid where the real one did not.
  ASSERT_FALSE(w->Resize({120, 50}));
  const frame g(120, 50);
  // Makes the frame valid at 120 by 50. If the next resize discarded it, the partial present would
  // send all 50 rows and not just row 3.
  ASSERT_FALSE(w->Present(g.image(), g.all()));
  log.take();
  ASSERT_FALSE(w->Resize({120, 50}));
  ASSERT_FALSE(w->Present(g.image(), {0, 3, 120, 4}));
  EXPECT_EQ(log.take(), (bands{{3, 1}}));
}

TEST(Present, ExposeWithCountZeroResendsTheLastFrameAndPaints) {
  REQUIRE_X_DISPLAY();
  Host host;
  const xcb_window_t parent = host.makeParent(440, 190);
  Recorder rec;
  auto w = xhost::open(parent, rec);
  ASSERT_TRUE(w);
  bandLog log(*w);
  // The first Expose, before any frame: a paint request and nothing sent.
  ASSERT_TRUE(
      xhost::pumpUntil(*w, rec, [](auto& ev) { return xhost::hasKind(ev, native::EventPaint); }));
  EXPECT_TRUE(log.take().empty());
  const frame f(440, 190);
  ASSERT_FALSE(w->Present(f.image(), f.all()));
  log.take();
  rec.take();

  auto expose = [&](uint16_t count) {
    xcb_expose_event_t e = {};
    e.response_type = XCB_EXPOSE;
    e.window = xhost::childOf(*w);
    e.width = 10;
    e.height = 10;
    // Count is the number of Expose events still to follow, so 0 marks the last of a series.
    e.count = count;
    native::sendEvent(host.conn(), e.window, XCB_EVENT_MASK_EXPOSURE, e);
  };
  expose(2);
  expose(0);
  host.sync();
  ASSERT_TRUE(
      xhost::pumpUntil(*w, rec, [](auto& ev) { return xhost::hasKind(ev, native::EventPaint); }));
  int paints = 0;
  for (auto& e : rec.events) paints += e.Kind == native::EventPaint;
  EXPECT_EQ(paints, 1) << "the count-2 Expose delivered something";
  // The whole frame is sent again although the exposed area was just 10 by 10.
  EXPECT_EQ(log.take(), (bands{{0, 148}, {148, 42}}));
}

TEST(Present, ReusesItsConvertedFrameWhileTheSizeStays) {
  REQUIRE_X_DISPLAY();
  Host host;
  Recorder rec;
  auto w = xhost::open(host.makeParent(440, 190), rec);
  ASSERT_TRUE(w);
  const frame f(440, 190);
  // The first present may allocate the converted frame, so it runs before counting starts.
  ASSERT_FALSE(w->Present(f.image(), f.all()));
  alloctest::Scope scope;
  for (int i = 0; i < 3; ++i) {
    ASSERT_FALSE(w->Present(f.image(), f.all()));
    // The partial present is counted as well, and so is building the image view: neither may
    // allocate.
    ASSERT_FALSE(w->Present(f.image(), {0, 20, 440, 40}));
  }
  EXPECT_EQ(scope.count(), 0);
}

TEST(Present, RowsPerRequestIsAtLeastOne) {
  EXPECT_EQ(native::rowsPerRequest(262116, 1760), 148);
  // 100 / 1760 rounds down to 0, and a band of no rows would make no progress, so the result is
  // raised to 1. The negative size ends at 1 as well.
  EXPECT_EQ(native::rowsPerRequest(100, 1760), 1);
  EXPECT_EQ(native::rowsPerRequest(-24, 1760), 1);
}

}  // namespace
