// The kit's view as a host meets it: created by IEditController::createView
// of a test processor, given a host frame, attached to the host's X window,
// driven by the host run loop's timer, read back from the server, scaled
// through IPlugViewContentScaleSupport, removed and released.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tarnic/view/view_handles.h"
#include "tests/editorkit/abi_host.h"

namespace kittest {
namespace {

using Strings = std::vector<std::string>;

// The child's pixels on the server against the content's n-th paint, for
// the 24- and 32-bit little-endian visuals (bytes B, G, R, unused).
size_t mismatchedPixels(xhost::Host& x, xcb_window_t w, int32_t width, int32_t height, int n) {
  xcb_connection_t* c = x.conn();
  xhost::reply<xcb_get_image_reply_t> img(xcb_get_image_reply(
      c,
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, static_cast<uint16_t>(width),
                    static_cast<uint16_t>(height), ~0u),
      nullptr));
  // The image must hold exactly four bytes a pixel, 334400 for 440x190. Otherwise every pixel
  // counts as wrong, so a caller expecting 0 fails as well.
  if (!img || xcb_get_image_data_length(img.get()) != width * height * 4) {
    ADD_FAILURE() << "no image of " << width << "x" << height;
    return static_cast<size_t>(width) * height;
  }
  const uint8_t* got = xcb_get_image_data(img.get());
  size_t bad = 0;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t px = 0; px < width; ++px) {
      uint8_t want[4];
      patternPixel(px, y, n, want);
      const uint8_t* g = got + (static_cast<size_t>(y) * width + px) * 4;
      // The pattern is R, G, B and the server's bytes are B, G, R, hence the crossed indices. A
      // pixel adds at most 1, however many of its bytes differ.
      bad += g[0] != want[2] || g[1] != want[1] || g[2] != want[0];
    }
  }
  return bad;
}

// Every test is also a leak check: TearDown wants no view handles, no host timers and the
// reference counts back where they started. A test must therefore release its view before it ends.
class KitAbiTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_X_DISPLAY();
    ASSERT_EQ(h.x.screen()->root_depth, 24) << "the read-back expects a 24-bit root visual";
    // Taken before any view exists, as the baseline for TearDown.
    refs = inst.references();
    h.offer(content);
  }
  void TearDown() override {
    EXPECT_EQ(tarnic::liveViewHandleCount(), 0u);
    EXPECT_EQ(h.loop->timerCount(), 0u);
    EXPECT_EQ(h.frame->refCount(), 1u);
    EXPECT_EQ(h.loop->refCount(), 2u);  // ours and the frame's
    // Still 0 when SetUp stopped before reading the baseline; there is nothing to compare then.
    if (refs) {
      EXPECT_EQ(inst.references(), refs);
    }
  }

  abiHost h;
  viewtest::instance inst{viewtest::editorClassID()};
  std::shared_ptr<recordingContent> content = std::make_shared<recordingContent>();
  uint32_t refs = 0;
};

TEST_F(KitAbiTest, AHostOpensTicksShowsScalesAndClosesTheEditor) {
  int ticks = 0;
  content->onTick = [&](editorkit::Kit& kit) {
    // Only the first tick asks for a repaint, so the second can show that an idle tick paints
    // nothing.
    if (ticks++ == 0) kit.Invalidate();
  };
  host::ComPtr<vst3::IPlugView> v = h.openAttached(inst);
  ASSERT_TRUE(v);
  vst3::ViewRect r{};
  ASSERT_EQ(v->vtbl->getSize(v.get(), &r), vst3::kResultOk);
  EXPECT_EQ(r.right - r.left, 440);
  EXPECT_EQ(r.bottom - r.top, 190);
  EXPECT_EQ(h.loop->timerCount(), 1u);
  ASSERT_EQ(h.children().size(), 1u);
  const xcb_window_t child = h.children()[0];
  EXPECT_EQ(content->calls, (Strings{"Attached", "Paint"}));

  // The host's timer drives the tick, which repaints and presents.
  h.tick();
  EXPECT_EQ(ticks, 1);
  ASSERT_EQ(content->paints.size(), 2u);
  // Paint 0 came from the attach, so the tick's repaint carries pattern 1. Reading it from the
  // server proves it was presented and not just painted.
  EXPECT_EQ(mismatchedPixels(h.x, child, 440, 190, 1), 0u);
  h.tick();
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(content->paints.size(), 2u);  // idle

  auto scale = host::ComPtr<vst3::IPlugViewContentScaleSupport>::query(
      v.get(), vst3::IPlugViewContentScaleSupport_iid);
  ASSERT_TRUE(scale);
  // Scale 2 turns 440x190 into 880x380. The view asks the host's frame once, and the new size is
  // painted before the call returns, with no tick in between.
  ASSERT_EQ(scale->vtbl->setContentScaleFactor(scale.get(), 2), vst3::kResultOk);
  EXPECT_EQ(h.frame->resizeRequests(), 1);
  ASSERT_EQ(v->vtbl->getSize(v.get(), &r), vst3::kResultOk);
  EXPECT_EQ(r.right - r.left, 880);
  EXPECT_EQ(r.bottom - r.top, 380);
  ASSERT_EQ(content->paints.size(), 3u);
  EXPECT_EQ(content->paints[2].scaleX, 2);
  EXPECT_EQ(mismatchedPixels(h.x, child, 880, 380, 2), 0u);
  // A factor of 0.25 is refused with kResultFalse, not clamped.
  EXPECT_EQ(scale->vtbl->setContentScaleFactor(scale.get(), 0.25f), vst3::kResultFalse);
  scale.reset();

  ASSERT_EQ(v->vtbl->removed(v.get()), vst3::kResultOk);
  EXPECT_EQ(h.loop->timerCount(), 0u);
  EXPECT_TRUE(h.children().empty());
  EXPECT_EQ(content->calls.back(), "Detached");
  // The view must let go of the frame, since TearDown expects only the fixture's own reference to
  // be left.
  EXPECT_EQ(v->vtbl->setFrame(v.get(), nullptr), vst3::kResultOk);
  v.reset();
}

using xhost::desktopDPI;

TEST_F(KitAbiTest, AHostThatSendsNoScaleGetsTheDesktopsThroughItsFrame) {
  // Set before the view opens, because the desktop's scale is read at attach: 192 over the 96 dpi
  // of scale 1 gives 2.
  const desktopDPI dpi(h.x, "Xft.dpi:\t192\n");
  host::ComPtr<vst3::IPlugView> v = h.openAttached(inst);
  ASSERT_TRUE(v);
  EXPECT_EQ(h.frame->resizeRequests(), 1);
  vst3::ViewRect r{};
  ASSERT_EQ(v->vtbl->getSize(v.get(), &r), vst3::kResultOk);
  EXPECT_EQ(r.right - r.left, 880);
  EXPECT_EQ(r.bottom - r.top, 380);
  ASSERT_EQ(h.children().size(), 1u);
  ASSERT_FALSE(content->paints.empty());
  EXPECT_EQ(content->paints.back().scaleX, 2);
  // Attaching with a resize may paint more than once, so the window is compared with the last
  // paint, whatever its number.
  EXPECT_EQ(mismatchedPixels(h.x, h.children()[0], 880, 380,
                             static_cast<int>(content->paints.size()) - 1),
            0u);
  ASSERT_EQ(v->vtbl->removed(v.get()), vst3::kResultOk);
  EXPECT_EQ(v->vtbl->setFrame(v.get(), nullptr), vst3::kResultOk);
  v.reset();
}

TEST_F(KitAbiTest, ParentDestroyedBeforeRemovalRemovesTheViewAndTheHostsLaterCallsAreHarmless) {
  host::ComPtr<vst3::IPlugView> v = h.openAttached(inst);
  ASSERT_TRUE(v);
  // Destroying the parent takes the view's child window with it. The sync makes sure the server
  // has done so before the tick looks for events.
  xcb_destroy_window(h.x.conn(), h.parent);
  h.x.sync();
  h.tick();
  ASSERT_GE(content->calls.size(), 2u);
  EXPECT_EQ(content->calls[content->calls.size() - 2], "Event closed");
  EXPECT_EQ(content->calls.back(), "Detached");
  // The view stopped its own timer at the host.
  EXPECT_EQ(h.loop->timerCount(), 0u);

  // The host does not know the view is already gone and still calls removed and ticks. Neither may
  // reach the content a second time.
  const Strings seen = content->calls;
  v->vtbl->removed(v.get());
  h.tick();
  EXPECT_EQ(content->calls, seen);
  v.reset();
}

}  // namespace
}  // namespace kittest
