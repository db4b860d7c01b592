// Rasteriser, scanline and solid renderer together, the way a fill runs.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "quill/render/blender_rgba8_plain.h"
#include "quill/render/blender_rgba8_plain_fixed.h"
#include "quill/render/pixfmt_alpha_blend_rgba.h"
#include "quill/render/render_solid_rows.h"
#include "quill/render/renderer_base.h"
#include "quill/render/renderer_scanline_aa_solid.h"
#include "tests/quill/raster_sweep.h"

namespace quill::testing {
namespace {

using Px = std::array<std::uint8_t, 4>;

// One drawing target with the whole fill pipeline attached. The rasteriser's box is given as
// edges, 0 to w, while the renderer's box names its last pixel inclusively.
struct Canvas {
  Canvas(int w, int h) : buf(4 * w * h), rb(buf, w, h, 4 * w), pf(rb), ren(pf) {
    // An opaque background keeps every blended pixel at alpha 255, so the expected pixels differ
    // in colour only.
    pf.Clear({29, 29, 31, 255});
    ras.ClipBox(0, 0, w, h);
  }
  void fill(const std::vector<Point>& poly, RGBA8 c) {
    // Without the reset the previous polygon would still be part of the outline and be filled
    // again.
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
// kHalf is amber over the background at cover 128: red is 29 + 213 · 128 / 255, about 136, green
// 29 + 140 · 128 / 255, about 99.
const Px kBack = {29, 29, 31, 255}, kAmberPx = {242, 169, 59, 255}, kHalf = {136, 99, 45, 255};

TEST(RenderScanline, SquaresOnWholeAndHalfPixels) {
  Canvas c(30, 16);
  c.fill(rect(2, 3, 12, 13), kAmber);
  // Edges at 16.5 and 26.5 cover half of columns 16 and 26 and all of 17 to 25. The first square
  // ends on the edge 12, so its last column is 11.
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
  // This square straddles the top left corner, and only its part from 0 to 3 remains, nine pixels.
  c.fill(rect(-5, -5, 3, 3), kAmber);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) EXPECT_EQ(c.at(x, y), x < 3 && y < 3 ? kAmberPx : kBack);
  }
}

TEST(RenderScanline, RendererClipBoxLimitsTheFill) {
  Canvas c(10, 10);
  // Inclusive corners leave columns 2 to 5 and rows 2 to 6, although the polygon and the
  // rasteriser's box span the whole canvas.
  ASSERT_TRUE(c.ren.ClipBox(2, 2, 5, 6));
  c.fill(rect(0, 0, 10, 10), kAmber);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(c.at(x, y), x >= 2 && x <= 5 && y >= 2 && y <= 6 ? kAmberPx : kBack);
    }
  }
}

// Rows straight into the buffer against the scanline and renderer, drawing
// after drawing (each keeps its own scanline): random polygons reaching past
// the buffer, renderer and rasteriser boxes that differ, translucent and
// invisible colours, both filling rules, a gamma, rows cut short by the
// stride. Every byte the same.
template <class Blender>
void expectRowsMatchScanlines(unsigned seed) {
  std::mt19937 rng(seed);
  // Yields steps of 1/32 from -span/2 up to just below 3 · span/2; a span of 10 gives -5 to 14.97.
  // Corners therefore fall between pixels and on both sides of the range.
  const auto coord = [&](int span) {
    return static_cast<double>(rng() % (span * 64)) / 32 - span / 2.0;
  };
  for (int t = 0; t < 300; ++t) {
    const int w = 1 + static_cast<int>(rng() % 70), h = 1 + static_cast<int>(rng() % 50);
    const int stride = 4 * w + 4 * static_cast<int>(rng() % 3);
    // Sometimes too short for every row: the last rows come out cut.
    const std::size_t bytes =
        static_cast<std::size_t>(stride) * h - (rng() % 4 == 0 ? 4 * w / 2 + 1 : 0);
    // A shortened array lacks 2 · w + 1 bytes, an odd number, so its end never falls on a pixel
    // boundary.
    std::vector<std::uint8_t> a(bytes), b;
    // About two bytes in three are 255, so opaque destination pixels come up often. The copy is
    // taken afterwards, so both paths start from the same bytes.
    for (auto& v : a) v = static_cast<std::uint8_t>(rng() % 3 ? 255 : rng());
    b = a;
    RenderingBuffer rbA(a, w, h, stride), rbB(b, w, h, stride);
    PixFmtAlphaBlendRGBA<Blender> pfA(rbA), pfB(rbB);
    RendererBase renA(pfA), renB(pfB);
    const int bx1 = static_cast<int>(rng() % (w + 4)) - 2,
              by1 = static_cast<int>(rng() % (h + 4)) - 2;
    const int bx2 = bx1 + static_cast<int>(rng() % (w + 4)),
              by2 = by1 + static_cast<int>(rng() % (h + 4));
    // The result is ignored on purpose: a box may be one pixel wide or lie outside and be refused,
    // and then both paths must draw nothing alike.
    renA.ClipBox(bx1, by1, bx2, by2);
    renB.ClipBox(bx1, by1, bx2, by2);
    RasterizerScanlineAA rasA, rasB;
    ScanlineU8 slA, slB;
    GammaTable gamma = IdentityGamma();
    if (rng() % 3 == 0) {
      // This table maps cover 0 to 40 and 255 to 167, so a path that took either end as unchanged
      // by gamma would show.
      for (int i = 0; i < 256; ++i)
        gamma[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::min(255, i / 2 + 40));
    }
    const bool window = rng() % 4 != 0;
    const double wx1 = coord(w) + w / 2.0, wy1 = coord(h) + h / 2.0;
    // The added term runs from 0 to just below 4 · w, so the second corner is never left of the
    // first. The window may still begin beyond the buffer.
    const double wx2 = wx1 + coord(2 * w) + w, wy2 = wy1 + coord(2 * h) + h;
    for (int d = 0; d < 6; ++d) {
      for (RasterizerScanlineAA* ras : {&rasA, &rasB}) {
        if (window) {
          ras->ClipBox(wx1, wy1, wx2, wy2);
        } else {
          ras->ResetClipping();
        }
        ras->gamma = gamma;
      }
      const FillingRule rule = rng() % 2 ? FillEvenOdd : FillNonZero;
      rasA.fillingRule = rasB.fillingRule = rule;
      std::vector<Point> poly(3 + rng() % 6);
      const int scale = 1 + static_cast<int>(rng() % 3);
      for (auto& p : poly) p = {coord(scale * w) + w / 2.0, coord(scale * h) + h / 2.0};
      const unsigned k = rng() % 4;
      // A quarter of the colours are fully transparent, a quarter have a random alpha and half are
      // opaque.
      const RGBA8 c = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                       static_cast<std::uint8_t>(rng()),
                       static_cast<std::uint8_t>(k == 0   ? 0
                                                 : k == 1 ? rng()
                                                          : 255)};
      rasA.Reset();
      rasB.Reset();
      addPolygon(rasA, poly);
      addPolygon(rasB, poly);
      RendererScanlineAASolid solid(renA, c);
      RenderScanlines(rasA, slA, solid);
      // The renderer and the buffer are both passed and must belong together, as here, where renB
      // draws into rbB.
      RenderSolidRows<Blender>(rasB, slB, renB, rbB, c);
      // The buffers are not cleared between drawings, so each of the six blends over the earlier
      // ones. A mismatch ends this helper only, and the caller still runs its next blender.
      ASSERT_EQ(a, b) << "trial " << t << " drawing " << d;
    }
  }
}

TEST(RenderScanline, RowsStraightIntoTheBufferMatchTheScanlinePath) {
  expectRowsMatchScanlines<BlenderRGBA8Plain>(41);
  expectRowsMatchScanlines<BlenderRGBA8PlainFixed>(42);
}

}  // namespace
}  // namespace quill::testing
