// Rasteriser, scanline and solid renderer together, the way a fill runs.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "quill/render/blender_rgba8_plain.h"
#include "quill/render/pixfmt_alpha_blend_rgba.h"
#include "quill/render/renderer_base.h"
#include "quill/render/renderer_scanline_aa_solid.h"
#include "tests/quill/raster_sweep.h"

namespace quill::testing {
namespace {

using Px = std::array<std::uint8_t, 4>;

struct Canvas {
  Canvas(int w, int h) : buf(4 * w * h), rb(buf, w, h, 4 * w), pf(rb), ren(pf) {
    pf.Clear({29, 29, 31, 255});
    ras.ClipBox(0, 0, w, h);
  }
  void fill(const std::vector<Point>& poly, RGBA8 c) {
    ras.Reset();
    addPolygon(ras, poly);
    RendererScanlineAASolid solid(ren, c);
    RenderScanlines(ras, sl, solid);
  }
  Px at(int x, int y) const {
    const std::size_t o = 4 * (static_cast<std::size_t>(y) * rb.Width() + x);
    return {buf[o], buf[o + 1], buf[o + 2], buf[o + 3]};
  }
  std::vector<std::uint8_t> buf;
  RenderingBuffer rb;
  PixFmtAlphaBlendRGBA<BlenderRGBA8Plain> pf;
  RendererBase ren;
  RasterizerScanlineAA ras;
  ScanlineU8 sl;
};

const RGBA8 kAmber = {242, 169, 59, 255};
const Px kBack = {29, 29, 31, 255}, kAmberPx = {242, 169, 59, 255}, kHalf = {136, 99, 45, 255};

TEST(RenderScanline, SquaresOnWholeAndHalfPixels) {
  Canvas c(30, 16);
  c.fill(rect(2, 3, 12, 13), kAmber);
  c.fill(rect(16.5, 3, 26.5, 13), kAmber);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 30; ++x) {
      const bool rows = y >= 3 && y < 13;
      Px want = kBack;
      if (rows && x >= 2 && x < 12) want = kAmberPx;
      if (rows && x > 16 && x < 26) want = kAmberPx;
      if (rows && (x == 16 || x == 26)) want = kHalf;
      ASSERT_EQ(c.at(x, y), want) << "pixel (" << x << ", " << y << ")";
    }
  }
}

TEST(RenderScanline, ShapesOutsideTheTargetAreClippedAway) {
  Canvas c(10, 10);
  const std::vector<std::uint8_t> before = c.buf;
  c.fill(rect(-20, 2, -10, 8), kAmber);
  c.fill(rect(12, 2, 20, 8), kAmber);
  c.fill(rect(2, -9, 8, -1), kAmber);
  EXPECT_EQ(c.buf, before);
  c.fill(rect(-5, -5, 3, 3), kAmber);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) EXPECT_EQ(c.at(x, y), x < 3 && y < 3 ? kAmberPx : kBack);
  }
}

TEST(RenderScanline, RendererClipBoxLimitsTheFill) {
  Canvas c(10, 10);
  ASSERT_TRUE(c.ren.ClipBox(2, 2, 5, 6));
  c.fill(rect(0, 0, 10, 10), kAmber);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(c.at(x, y), x >= 2 && x <= 5 && y >= 2 && y <= 6 ? kAmberPx : kBack);
    }
  }
}

}  // namespace
}  // namespace quill::testing
