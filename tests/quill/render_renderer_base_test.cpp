/*
 * Checks how a renderer confines drawing to its clip box, by drawing into a small zeroed buffer
 * and reading pixels back. The fixture chains buffer, view, pixel format and renderer, so a test
 * sets the box on the renderer and can then judge the outcome from the raw bytes, which no
 * clipping hides. Box corners are inclusive on both sides.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "quill/render/blender_rgba8_plain.h"
#include "quill/render/pixfmt_alpha_blend_rgba.h"
#include "quill/render/renderer_base.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Target {
  // Members are initialised in the order of their declaration, so the bytes exist before the view
  // on them, and the renderer comes last.
  explicit Target(int w, int h) : buf(4 * w * h, 0), rb(buf, w, h, 4 * w), pf(rb), ren(pf) {}
  int alphaAt(int x, int y) const { return buf[4 * (y * rb.Width() + x) + 3]; }
  Bytes buf;
  RenderingBuffer rb;
  PixFmtAlphaBlendRGBA<BlenderRGBA8Plain> pf;
  RendererBase ren;
};

const RGBA8 kInk = {10, 20, 30, 255};

TEST(RenderRendererBase, NewRendererCoversTheBuffer) {
  Target t(5, 4);
  EXPECT_EQ(t.ren.GetClipBox(), (RectI{0, 0, 4, 3}));
}

TEST(RenderRendererBase, ClipBoxIsOrderedClampedOrRefused) {
  struct Case {
    const char* name;
    RectI in;
    bool ok;
    RectI box;
  };
  // A refused request leaves {1, 1, 0, 0}, whose left edge lies beyond its right one, so that no
  // pixel can be inside it.
  const Case cases[] = {
      {"inside", {1, 1, 3, 2}, true, {1, 1, 3, 2}},
      {"corners swapped", {3, 2, 1, 1}, true, {1, 1, 3, 2}},
      {"beyond the buffer", {-9, -9, 99, 99}, true, {0, 0, 9, 5}},
      {"one pixel wide", {0, 0, 0, 5}, false, {1, 1, 0, 0}},
      {"one pixel high", {0, 2, 5, 2}, false, {1, 1, 0, 0}},
      {"outside the buffer", {20, 20, 30, 30}, false, {1, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    Target t(10, 6);
    EXPECT_EQ(t.ren.ClipBox(c.in.X1, c.in.Y1, c.in.X2, c.in.Y2), c.ok) << c.name;
    EXPECT_EQ(t.ren.GetClipBox(), c.box) << c.name;
  }
}

TEST(RenderRendererBase, ARefusedBoxBlocksAllDrawing) {
  Target t(6, 6);
  EXPECT_FALSE(t.ren.ClipBox(0, 0, 0, 5));
  const std::uint8_t covers[6] = {255, 255, 255, 255, 255, 255};
  t.ren.BlendSolidHspan(0, 0, 6, kInk, covers);
  t.ren.BlendSolidVspan(0, 0, 6, kInk, covers);
  t.ren.BlendHline(0, 1, 5, kInk, 255);
  t.ren.CopyHline(0, 1, 5, kInk);
  t.ren.CopyVline(1, 0, 5, kInk);
  t.ren.BlendVline(1, 0, 5, kInk, 255);
  t.ren.CopyPixel(1, 1, kInk);
  t.ren.BlendPixel(1, 1, kInk, 255);
  t.ren.Clear(kInk);
  EXPECT_EQ(t.buf, Bytes(t.buf.size(), 0));
  EXPECT_EQ(t.ren.Pixel(1, 1), (RGBA8{}));
}

TEST(RenderRendererBase, SpansAndLinesAreCutToTheBox) {
  Target t(10, 4);
  ASSERT_TRUE(t.ren.ClipBox(2, 1, 6, 2));
  std::uint8_t covers[20];
  // Each cover names its own index. The span starts at -3, so pixel x takes covers[x + 3], which
  // is 103 + x; over alpha 0 an opaque ink stores the cover itself as alpha.
  for (int i = 0; i < 20; ++i) covers[i] = static_cast<std::uint8_t>(100 + i);
  t.ren.BlendSolidHspan(-3, 1, 20, kInk, covers);  // pixels 2..6 get covers 5..9
  t.ren.BlendHline(9, 2, 4, kInk, 255);            // ends in either order: 4..6
  t.ren.BlendSolidHspan(0, 0, 10, kInk, covers);   // row outside the box
  for (int x = 0; x < 10; ++x) {
    EXPECT_EQ(t.alphaAt(x, 1), x >= 2 && x <= 6 ? 103 + x : 0) << "row 1, pixel " << x;
    EXPECT_EQ(t.alphaAt(x, 2), x >= 4 && x <= 6 ? 255 : 0) << "row 2, pixel " << x;
    EXPECT_EQ(t.alphaAt(x, 0), 0);
  }
  t.ren.BlendSolidHspan(-30, 1, 20, kInk, covers);  // entirely left
  t.ren.BlendSolidHspan(7, 1, 20, kInk, covers);    // entirely right
  // 2147483000 + 2000 exceeds the largest 32-bit int, so the end of this span cannot be computed
  // as a plain int sum.
  t.ren.BlendSolidHspan(2147483000, 1, 2000, kInk, covers);
  EXPECT_EQ(t.alphaAt(7, 1), 0);
}

TEST(RenderRendererBase, ClearWritesEveryPixelInTheBox) {
  Target t(4, 3);
  // An alpha of 4 tells storing from blending: blended over zeros, these faint colours would not
  // come back unchanged.
  t.ren.Clear({1, 2, 3, 4});
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(t.ren.Pixel(x, y), (RGBA8{1, 2, 3, 4}));
  }
}

}  // namespace
}  // namespace quill
