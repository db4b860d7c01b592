// Memory of the drawing path: a repeated drawing allocates nothing, and a
// hostile one stays within what the cell limit allows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "quill/render/blender_rgba8_plain.h"
#include "quill/render/pixfmt_alpha_blend_rgba.h"
#include "quill/render/renderer_base.h"
#include "quill/render/renderer_scanline_aa_solid.h"
#include "tests/common/alloc_counter.h"
#include "tests/quill/raster_sweep.h"

namespace quill::testing {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The points are evenly spaced, and the first is not repeated at the end; n = 120 puts them 3
// degrees apart.
std::vector<Point> circle(double cx, double cy, double r, int n) {
  std::vector<Point> pts;
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307179586 * i / n;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return pts;
}

// Each drawing layer is constructed on the one before it, so the members must stay declared in the
// order buf, rb, pf, ren.
struct Frame {
  Frame() : buf(4 * 440 * 190), rb(buf, 440, 190, 4 * 440), pf(rb), ren(pf) {
    ras.ClipBox(0, 0, 440, 190);
  }
  void draw(const std::vector<std::vector<Point>>& contours) {
    pf.Clear({29, 29, 31, 255});
    // Without the reset, contours of the previous draw would still be in the rasterizer.
    ras.Reset();
    for (const auto& c : contours) addPolygon(ras, c);
    RendererScanlineAASolid solid(ren, {242, 169, 59, 255});
    RenderScanlines(ras, sl, solid);
  }
  std::vector<std::uint8_t> buf;
  RenderingBuffer rb;
  PixFmtAlphaBlendRGBA<BlenderRGBA8Plain> pf;
  RendererBase ren;
  RasterizerScanlineAA ras;
  ScanlineU8 sl;
};

TEST(RasterAlloc, RepeatedDrawingAllocatesNothing) {
  std::vector<std::vector<Point>> dials;
  for (int i = 0; i < 4; ++i) dials.push_back(circle(60 + 100 * i, 90, 40, 120));
  dials.push_back(reversed(circle(60, 90, 30, 90)));
  Frame f;
  f.draw(dials);
  // The first draw stays outside the scope because it may still grow storage; the five inside it
  // have to manage with what is there.
  const alloctest::Scope scope;
  for (int i = 0; i < 5; ++i) f.draw(dials);
  EXPECT_EQ(scope.count(), 0);
}

TEST(RasterAlloc, HostileOutlinesStayWithinTheCellLimit) {
  const std::vector<std::vector<Point>> cases[] = {
      {rect(-1e30, -1e30, 1e30, 1e30)},
      {{{-1e30, -1e30}, {1e30, 3}, {-1e30, 1e30}}},
      {{{4.5, -kInf}, {5.5, kInf}, {9, kInf}, {9, -kInf}}},
      {rect(3, -8e6, 4, -8e6 + 1), rect(3, 8e6, 4, 8e6 + 1)},
  };
  // Cells (16 MiB), their sorted copy (16 MiB), the row table and counters.
  constexpr std::size_t kBound = 17u << 20;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // A fresh Frame per case keeps storage grown by one outline from hiding what the next one
    // needs. Its pixel buffer is allocated before tracking starts.
    Frame f;
    alloctest::trackLargest(true);
    f.draw(cases[i]);
    // The bound applies to the largest single allocation, not to the sum: one array of 16 MiB fits
    // below 17 MiB, while one doubled to 32 MiB would fail.
    EXPECT_LE(alloctest::largestAllocation(), kBound) << "case " << i;
    alloctest::trackLargest(false);
    const alloctest::Scope again;
    f.draw(cases[i]);
    EXPECT_EQ(again.count(), 0) << "case " << i;
  }
}

}  // namespace
}  // namespace quill::testing
