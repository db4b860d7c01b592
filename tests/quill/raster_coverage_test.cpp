// Coverage out of the sweep: exact values for axis-aligned shapes, the two
// filling rules, and agreement with the exact area for slanted edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "quill/geometry/path_commands.h"
#include "tests/quill/raster_sweep.h"

namespace quill::testing {
namespace {

std::vector<std::uint8_t> full(int n) { return std::vector<std::uint8_t>(n, 255); }

// The square spans x from 2 to 12, so its covered pixels are columns 2 to 11 and rows 3 to 12. All
// edges lie on pixel borders, so each row must come out as a single span of 255s with no partial
// pixel at either end.
TEST(RasterCoverage, WholePixelSquareIsTenFullRows) {
  RasterizerScanlineAA ras;
  addPolygon(ras, rect(2, 3, 12, 13));
  const auto rows = sweep(ras);
  ASSERT_EQ(rows.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(rows[i], (SweptRow{3 + i, {{2, full(10)}}})) << "row " << i;
  }
  // The bounds follow the outline, not the covered pixels: the right edge at x = 12 makes MaxX()
  // 12, though the last pixel with coverage is 11.
  EXPECT_EQ(ras.MinX(), 2);
  EXPECT_EQ(ras.MaxX(), 12);
}

// Moving the square by half a pixel makes each row touch 11 columns, 2 to 12. The first and last
// are half covered, 0.5 × 256 = 128, and the nine between stay at 255.
TEST(RasterCoverage, HalfPixelShiftGivesHalfCoverageAtBothEdges) {
  RasterizerScanlineAA ras;
  addPolygon(ras, rect(2.5, 3, 12.5, 13));
  std::vector<std::uint8_t> want = full(11);
  want.front() = want.back() = 128;
  const auto rows = sweep(ras);
  ASSERT_EQ(rows.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(rows[i], (SweptRow{3 + i, {{2, want}}})) << "row " << i;
}

// The result depends on the winding number at each pixel. Two contours traced the same way give 2
// where they overlap, which non-zero fills and even-odd leaves empty; traced opposite ways they
// give 1 − 1 = 0, which both rules leave empty.
TEST(RasterCoverage, FillingRulesOnOverlaps) {
  struct Case {
    const char* name;
    std::vector<std::vector<Point>> contours;
    FillingRule rule;
    int centre;  // coverage of a pixel covered twice (or by the hole)
    int ring;    // coverage of a pixel covered by the outer square only
  };
  const auto outer = rect(0, 0, 20, 20), inner = rect(5, 5, 15, 15);
  const Case cases[] = {
      {"square twice, non-zero", {inner, inner}, FillNonZero, 255, 0},
      {"square twice, even-odd", {inner, inner}, FillEvenOdd, 0, 0},
      {"ring with opposite windings, non-zero", {outer, reversed(inner)}, FillNonZero, 0, 255},
      {"ring with opposite windings, even-odd", {outer, reversed(inner)}, FillEvenOdd, 0, 255},
      {"ring with equal windings, non-zero", {outer, inner}, FillNonZero, 255, 255},
      {"ring with equal windings, even-odd", {outer, inner}, FillEvenOdd, 0, 255},
  };
  for (const Case& c : cases) {
    RasterizerScanlineAA ras;
    ras.fillingRule = c.rule;
    for (const auto& contour : c.contours) addPolygon(ras, contour);
    const auto rows = sweep(ras);
    // Pixel (10, 10) lies inside the inner square. Pixel (2, 10) lies in the same row but left of
    // it, so it is covered by the outer square only, or by nothing when the inner square is drawn
    // twice.
    EXPECT_EQ(coverageAt(rows, 10, 10), c.centre) << c.name;
    EXPECT_EQ(coverageAt(rows, 2, 10), c.ring) << c.name;
    // Row 2 lies above the hole, which starts at y = 5, so with an outer square it is full under
    // either rule.
    if (c.contours[0] == outer) {
      EXPECT_EQ(coverageAt(rows, 2, 2), 255) << c.name;
    }
  }
}

// Pixel columns and rows below zero must keep their sign and order through the sweep: y from −4 to
// 6 gives ten rows, the first at −4, starting at x = −20.
TEST(RasterCoverage, ShapeLeftOfTheOriginKeepsNegativeCells) {
  RasterizerScanlineAA ras;
  addPolygon(ras, rect(-20, -4, -10, 6));
  const auto rows = sweep(ras);
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(rows[0], (SweptRow{-4, {{-20, full(10)}}}));
  EXPECT_EQ(ras.MinX(), -20);
}

// The way back adds the exact opposite of the way out in each cell, so area and winding cancel to
// zero. The sweep leaves out zero coverage, and a row with no spans is not reported at all.
TEST(RasterCoverage, ALineTracedForthAndBackDrawsNothing) {
  RasterizerScanlineAA ras;
  addPolygon(ras, {{1.3, 1.1}, {10.7, 7.9}, {1.3, 1.1}});
  EXPECT_TRUE(sweep(ras).empty());
}

TEST(RasterCoverage, OpenContoursAreClosedByTheNextMoveAndBySweeping) {
  RasterizerScanlineAA closed, open;
  addPolygon(closed, rect(1, 1, 4, 4));
  addPolygon(closed, rect(6, 1, 9, 4));
  // Neither square gets its fourth side or a ClosePolygon() call. The second MoveToD() has to
  // close the first square, and the sweep has to close the second.
  for (double x : {1.0, 6.0}) {
    open.MoveToD(x, 1);
    open.LineToD(x + 3, 1);
    open.LineToD(x + 3, 4);
    open.LineToD(x, 4);
  }
  EXPECT_EQ(sweep(open), sweep(closed));

  RasterizerScanlineAA manual, one;
  // With autoClose off, the explicit ClosePolygon() below is what supplies the last side, and it
  // must give the same rows as the helper does on a rasteriser with the default setting.
  manual.autoClose = false;
  manual.MoveToD(1, 1);
  manual.LineToD(4, 1);
  manual.LineToD(4, 4);
  manual.LineToD(1, 4);
  manual.ClosePolygon();
  addPolygon(one, rect(1, 1, 4, 4));
  EXPECT_EQ(sweep(manual), sweep(one));
}

// A fixed list of vertices with any commands.
struct ListSource {
  struct V {
    PathCommand cmd;
    double x, y;
  };
  std::vector<V> v;
  std::size_t i = 0;
  void Rewind(unsigned) { i = 0; }
  // Hands out the next vertex and moves on. Past the end it returns the stop command and leaves x
  // and y as they were, so a caller must look at the command before using the coordinates.
  PathCommand Vertex(double* x, double* y) {
    if (i >= v.size()) return PathCmdStop;
    *x = v[i].x;
    *y = v[i].y;
    return v[i++].cmd;
  }
};

// The four drawing commands trace the corners of rect(2, 3, 12, 13). The two end-of-polygon
// entries carry the points (0, 0) and (99, 99), which must not be drawn as vertices, or the rows
// would differ from those of the plain square.
TEST(RasterCoverage, AddPathTakesEveryVertexCommandAndTheCloseFlag) {
  ListSource src{{{PathCmdMoveTo, 2, 3},
                  {PathCmdLineTo, 12, 3},
                  {PathCmdCurve3, 12, 13},  // flattened input: vertex commands draw lines
                  {PathCmdUbspline, 2, 13},
                  {PathCmdEndPoly | PathFlagsClose, 0, 0},
                  {PathCmdEndPoly, 99, 99}}};
  RasterizerScanlineAA ras;
  ras.AddPath(src);
  RasterizerScanlineAA want;
  addPolygon(want, rect(2, 3, 12, 13));
  EXPECT_EQ(sweep(ras), sweep(want));

  // Adding the path again after sweeping starts a new drawing.
  ras.AddPath(src);
  EXPECT_EQ(sweep(ras), sweep(want));
}

TEST(RasterCoverage, GammaMapsEveryCoverage) {
  RasterizerScanlineAA ras;
  // An inverting table, so a mapped value can't be mistaken for an unmapped one. The shape covers
  // half of pixel 2 and all of pixel 3 in row 3: 128 becomes 127, and 255 becomes 0.
  for (int i = 0; i < 256; ++i) ras.gamma[i] = static_cast<std::uint8_t>(255 - i);
  addPolygon(ras, rect(2.5, 3, 4, 4));
  const auto rows = sweep(ras);
  ASSERT_EQ(rows.size(), 1u);
  // Full coverage maps to 0, which the sweep leaves out.
  EXPECT_EQ(rows[0], (SweptRow{3, {{2, {127}}}}));
}

// Exact area of the convex polygon inside the unit pixel at (px, py).
double pixelArea(std::vector<Point> poly, int px, int py) {
  // Sutherland–Hodgman clipping against one half-plane: walks the edges a→b, keeps a when it is
  // inside, and adds the crossing point when the two ends lie on different sides. An empty input
  // gives an empty output, as the loop never runs.
  auto clip = [](const std::vector<Point>& in, auto inside, auto cross) {
    std::vector<Point> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
      const Point& a = in[i];
      const Point& b = in[(i + 1) % in.size()];
      if (inside(a)) out.push_back(a);
      if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
    return out;
  };
  // Point where an edge meets the vertical line at x. The division is sound because `clip` asks
  // for a crossing only when one end is inside and the other is not, so their x values differ.
  // `atY` relies on the same for y.
  auto atX = [](double x) {
    return [x](const Point& a, const Point& b) {
      return Point{x, a.second + (b.second - a.second) * (x - a.first) / (b.first - a.first)};
    };
  };
  auto atY = [](double y) {
    return [y](const Point& a, const Point& b) {
      return Point{a.first + (b.first - a.first) * (y - a.second) / (b.second - a.second), y};
    };
  };
  // Four passes cut the polygon to the left, right, top and bottom sides of the pixel, each
  // working on what the previous one left.
  poly = clip(
      poly, [&](const Point& p) { return p.first >= px; }, atX(px));
  poly = clip(
      poly, [&](const Point& p) { return p.first <= px + 1; }, atX(px + 1));
  poly = clip(
      poly, [&](const Point& p) { return p.second >= py; }, atY(py));
  poly = clip(
      poly, [&](const Point& p) { return p.second <= py + 1; }, atY(py + 1));
  // Shoelace sum, which is twice the signed area. The absolute value makes the result independent
  // of the winding, and a polygon clipped away entirely sums to 0.
  double a = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Point& p = poly[i];
    const Point& q = poly[(i + 1) % poly.size()];
    a += p.first * q.second - q.first * p.second;
  }
  return std::abs(a) / 2;
}

// The cells hold the area exactly but for crossing points rounded to the
// subpixel grid: every pixel is within 2 of 256 × its exact area.
TEST(RasterCoverage, SlantedEdgesFollowTheExactArea) {
  std::mt19937 rng(99);
  // Vertices are whole multiples of 1/256 from 0 to 24, which a double holds exactly, so the
  // reference area starts from the same points as the rasteriser.
  std::uniform_int_distribution<int> coord(0, 24 * 256);
  for (int trial = 0; trial < 60; ++trial) {
    std::vector<Point> tri;
    for (int k = 0; k < 3; ++k) tri.push_back({coord(rng) / 256.0, coord(rng) / 256.0});
    // Every second triangle is turned around, since the sign of the winding must not affect
    // coverage.
    if (trial % 2) tri = reversed(tri);
    RasterizerScanlineAA ras;
    addPolygon(ras, tri);
    // The grid reaches one pixel beyond the range of the vertices on the low side and past 24 on
    // the high side, so stray coverage around the triangle is checked too.
    const CoverageGrid grid(sweep(ras), -1, -1, 25, 25);
    for (int y = -1; y <= 25; ++y) {
      for (int x = -1; x <= 25; ++x) {
        // A fully covered pixel has area 1 and would give 256, which does not fit the byte, hence
        // the cap at 255.
        const double want = std::min(255.0, 256 * pixelArea(tri, x, y));
        ASSERT_NEAR(grid.at(x, y), want, 2.0)
            << "trial " << trial << " pixel (" << x << ", " << y << ")";
      }
    }
  }
}

}  // namespace
}  // namespace quill::testing
