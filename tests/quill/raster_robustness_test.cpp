// Hostile outlines: NaN, infinities, huge coordinates, absurd overlaps. Each
// must end, keep to the cell limit, and draw nothing or a clipped result;
// the sanitizer builds run the same table for undefined behaviour.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "tests/quill/raster_sweep.h"

namespace quill::testing {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// What a case must leave in the window: no rows, at least one row, or either. The checks on the
// bounds of the rows run for all three.
enum class Expect { Nothing, Something, Anything };

struct HostileCase {
  const char* name;
  std::function<void(RasterizerScanlineAA&)> add;
  Expect expect;
};

std::vector<HostileCase> hostileCases() {
  return {
      {"NaN x in a line",
       [](auto& r) {
         addPolygon(r, {{1, 1}, {kNaN, 5}, {8, 9}});
       },
       Expect::Nothing},
      {"NaN y in a move",
       [](auto& r) {
         // The valid square comes first and would draw rows 1 to 8 by itself. Nothing is expected
         // because the NaN in the second polygon voids the whole drawing, including contours
         // already added.
         addPolygon(r, rect(1, 1, 9, 9));
         addPolygon(r, {{1, kNaN}, {5, 5}, {8, 9}});
       },
       Expect::Nothing},
      {"infinite vertex",
       [](auto& r) {
         addPolygon(r, {{1, 1}, {kInf, 5}, {8, 9}});
       },
       Expect::Something},
      {"minus infinite vertex",
       [](auto& r) {
         addPolygon(r, {{1, 1}, {-kInf, -kInf}, {8, 9}});
       },
       Expect::Anything},
      {"1e30 triangle",
       [](auto& r) {
         // Coordinates of this size are far outside the range of int, so converting them without a
         // limit would be undefined behaviour in C++.
         addPolygon(r, {{-1e30, -1e30}, {1e30, 3}, {-1e30, 1e30}});
       },
       Expect::Anything},
      {"1e300 square", [](auto& r) { addPolygon(r, rect(-1e300, -1e300, 1e300, 1e300)); },
       Expect::Anything},
      {"band over the whole coordinate range",
       [](auto& r) { addPolygon(r, rect(-1e30, 2, 1e30, 8)); }, Expect::Something},
      {"shallow edge across every column",
       [](auto& r) {
         // The upper edge climbs only 0.1 over its whole length, so it stays within pixel row 4
         // while passing through all columns.
         addPolygon(r, {{-1e30, 4.1}, {1e30, 4.2}, {1e30, 6}, {-1e30, 6}});
       },
       Expect::Something},
      {"tall edge across every row",
       [](auto& r) {
         addPolygon(r, {{4.5, -1e30}, {5.5, 1e30}, {9, 1e30}, {9, -1e30}});
       },
       Expect::Anything},
      {"specks far apart",
       [](auto& r) {
         // Only the middle speck, pixel (3, 5), lies in the 10 × 10 window, and it must survive
         // the two others, millions of rows away on either side.
         addPolygon(r, rect(3, -8e6, 4, -8e6 + 1));
         addPolygon(r, rect(3, 5, 4, 6));
         addPolygon(r, rect(3, 8e6, 4, 8e6 + 1));
       },
       Expect::Something},
      // 70000 loops inside one cell: its area passes 2^31.
      {"one cell wound 70000 times",
       [](auto& r) {
         // All loops turn the same way, so their areas add up instead of cancelling: each encloses
         // 0.5 × 0.5 = 0.25 of a pixel, 17500 pixels' worth after 70000 rounds, all in the cell of
         // pixel (2, 2).
         r.MoveToD(2.25, 2.25);
         for (int i = 0; i < 70000; ++i) {
           r.LineToD(2.75, 2.25);
           r.LineToD(2.75, 2.75);
           r.LineToD(2.25, 2.75);
           r.LineToD(2.25, 2.25);
         }
       },
       Expect::Anything},
      {"subpixel integers at the limits",
       [](auto& r) {
         // Uses the integer calls, which bypass any handling of doubles. The minimum is written as
         // −2147483647 − 1 because the literal 2147483648 does not fit an int. Differences between
         // such coordinates overflow 32 bits.
         r.MoveTo(-2147483647 - 1, -2147483647 - 1);
         r.LineTo(2147483647, 300);
         r.LineTo(1000, 2147483647);
       },
       Expect::Anything},
  };
}

// The window is set before the outline is added, and each case gets a fresh rasteriser, so no
// state carries over. The window's far corner counts as inside: row 10 is allowed.
TEST(RasterRobustness, HostileOutlinesEndAndStayInTheWindow) {
  for (const HostileCase& c : hostileCases()) {
    RasterizerScanlineAA ras;
    ras.ClipBox(0, 0, 10, 10);
    c.add(ras);
    const auto rows = sweep(ras);
    for (const SweptRow& row : rows) {
      EXPECT_GE(row.y, 0) << c.name;
      EXPECT_LE(row.y, 10) << c.name;
      for (const SweptSpan& s : row.spans) {
        EXPECT_GE(s.x, 0) << c.name;
        // The scanline holds one pixel past MaxX().
        EXPECT_LE(s.x + static_cast<int>(s.covers.size()) - 1, 11) << c.name;
      }
    }
    if (c.expect == Expect::Nothing) {
      EXPECT_TRUE(rows.empty()) << c.name;
    } else if (c.expect == Expect::Something) {
      EXPECT_FALSE(rows.empty()) << c.name;
    }
  }
}

// The band covers rows 2 to 7, six in all. Each row has 12 covers: the window's columns 0 to 10,
// and the one pixel the scanline holds past MaxX().
TEST(RasterRobustness, ABandOverTheWholeRangeFillsTheWindow) {
  RasterizerScanlineAA ras;
  ras.ClipBox(0, 0, 10, 10);
  addPolygon(ras, rect(-1e30, 2, 1e30, 8));
  const auto rows = sweep(ras);
  ASSERT_EQ(rows.size(), 6u);
  for (const SweptRow& row : rows) {
    EXPECT_EQ(row.spans, (std::vector<SweptSpan>{{0, std::vector<std::uint8_t>(12, 255)}}));
  }
}

// Two ways must clear the NaN state: adding a polygon after a sweep, which starts a new drawing,
// and calling Reset() before any sweep. The good square spans y from 1 to 3, so two rows show that
// it was drawn.
TEST(RasterRobustness, ANaNVoidsOnlyItsOwnDrawing) {
  RasterizerScanlineAA ras;
  addPolygon(ras, {{1, 1}, {kNaN, kNaN}, {8, 9}});
  EXPECT_TRUE(sweep(ras).empty());
  addPolygon(ras, rect(1, 1, 3, 3));
  EXPECT_EQ(sweep(ras).size(), 2u);
  ras.Reset();
  addPolygon(ras, {{1, 1}, {kNaN, kNaN}, {8, 9}});
  ras.Reset();
  addPolygon(ras, rect(1, 1, 3, 3));
  EXPECT_EQ(sweep(ras).size(), 2u);
}

// The window only saves work: inside it, coverage is exactly what the
// rasteriser gives without one.
TEST(RasterRobustness, TheClipWindowChangesNoCoverageInsideIt) {
  std::mt19937 rng(3);
  // The near range reaches beyond the window on all sides, so even ordinary vertices give edges
  // that cross its borders.
  std::uniform_real_distribution<double> coord(-15, 45), far(-3000, 3000);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<Point> poly;
    const int n = 3 + trial % 5;
    for (int k = 0; k < n; ++k) {
      // Some vertices far outside: their edges cross the window in one row
      // or many, from either side.
      const bool out = trial % 3 == 0 && k % 2 == 0;
      // In every third trial the even vertices go far out in x, but only those with k divisible by
      // 4 also go far out in y. Vertex 2 thus keeps a nearby y, which gives long, shallow edges.
      poly.push_back({out ? far(rng) : coord(rng), out && k % 4 == 0 ? far(rng) : coord(rng)});
    }
    // The low corner takes fractional positions, x from 0 to 1.5 and y from 0 to 0.5, so the
    // window may begin inside a pixel.
    const double bx1 = 0.5 * (trial % 4), by1 = 0.25 * (trial % 3), bx2 = 30.5, by2 = 20;
    RasterizerScanlineAA open, windowed;
    windowed.ClipBox(bx2, by2, bx1, by1);  // corners in either order
    windowed.fillingRule = open.fillingRule = trial % 2 ? FillEvenOdd : FillNonZero;
    addPolygon(open, poly);
    addPolygon(windowed, poly);
    // Both grids cover the near range with a margin of one pixel. Coverage further out, from the
    // far vertices, is dropped by the grid and not compared.
    const CoverageGrid all(sweep(open), -16, -16, 46, 46);
    const CoverageGrid inside(sweep(windowed), -16, -16, 46, 46);
    for (int y = -16; y <= 46; ++y) {
      for (int x = -16; x <= 46; ++x) {
        // A pixel the window only partly covers counts as inside, hence the floor: bx1 = 1.5 puts
        // column 1 inside. On the right, bx2 = 30.5 reaches column 30, and 31 is the extra pixel
        // past it.
        const bool in = x >= std::floor(bx1) && x <= 31 && y >= std::floor(by1) && y <= 20;
        const int want = all.at(x, y), got = inside.at(x, y);
        // Outside the window coverage may be cut, never changed.
        ASSERT_TRUE(got == want || (!in && got == 0))
            << "trial " << trial << " pixel (" << x << ", " << y << "): " << got << " against "
            << want;
      }
    }
  }
}

}  // namespace
}  // namespace quill::testing
