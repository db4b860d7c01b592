// The cell store against a closed-form model: every crossing point of an
// edge with a row or column boundary is floor(exact rational), computed
// directly instead of by the store's running remainders. Also the block
// limit and the reuse of blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "quill/raster/rasterizer_cells_aa.h"

namespace quill {
namespace {

using CellSums = std::map<std::pair<int, int>, std::pair<std::int64_t, std::int64_t>>;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

struct Model {
  CellSums cells;

  void add(int x, int y, std::int64_t cover, std::int64_t area) {
    if (cover == 0 && area == 0) return;
    auto& c = cells[{x, y}];
    c.first += cover;
    c.second += area;
  }

  // A piece inside row ey between fractions y1 and y2 (0..256).
  void hline(int ey, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    if (y1 == y2) return;
    const int ex1 = static_cast<int>(x1 >> 8), ex2 = static_cast<int>(x2 >> 8);
    const std::int64_t fx1 = x1 & 255, fx2 = x2 & 255;
    if (ex1 == ex2) {
      add(ex1, ey, y2 - y1, (fx1 + fx2) * (y2 - y1));
      return;
    }
    const bool right = x2 > x1;
    const std::int64_t dx = right ? x2 - x1 : x1 - x2;
    const std::int64_t first = right ? 256 : 0;
    const std::int64_t head = right ? 256 - fx1 : fx1;  // x distance to the first boundary
    std::int64_t yPrev = y1;
    int ex = ex1;
    for (std::int64_t j = 0;; ++j) {
      const std::int64_t yb = y1 + floorDiv((head + 256 * j) * (y2 - y1), dx);
      const std::int64_t fromX = j == 0 ? fx1 : 256 - first;
      add(ex, ey, yb - yPrev, (fromX + first) * (yb - yPrev));
      yPrev = yb;
      ex += right ? 1 : -1;
      if (ex == ex2) break;
    }
    add(ex2, ey, y2 - yPrev, (fx2 + 256 - first) * (y2 - yPrev));
  }

  void line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    const int ey1 = static_cast<int>(y1 >> 8), ey2 = static_cast<int>(y2 >> 8);
    const std::int64_t fy1 = y1 & 255, fy2 = y2 & 255;
    if (ey1 == ey2) {
      hline(ey1, x1, fy1, x2, fy2);
      return;
    }
    const bool down = y2 > y1;
    const std::int64_t dy = down ? y2 - y1 : y1 - y2;
    const std::int64_t head = down ? 256 - fy1 : fy1;  // y distance to the first boundary
    const std::int64_t enter = down ? 0 : 256, leave = down ? 256 : 0;
    std::int64_t xPrev = x1;
    int ey = ey1;
    for (std::int64_t k = 0;; ++k) {
      const std::int64_t xb = x1 + floorDiv((head + 256 * k) * (x2 - x1), dy);
      hline(ey, xPrev, k == 0 ? fy1 : enter, xb, leave);
      xPrev = xb;
      ey += down ? 1 : -1;
      if (ey == ey2) break;
    }
    hline(ey2, xPrev, enter, x2, fy2);
  }
};

CellSums sumsOf(RasterizerCellsAASimple& outline) {
  outline.SortCells();
  CellSums sums;
  for (const SortedY& row : outline.Rows()) {
    const CellAA* c = outline.RowCells(row);
    for (std::uint32_t i = 0; i < row.Num; ++i) {
      EXPECT_EQ(c[i].Y, row.Y);
      if (i > 0) {
        EXPECT_LE(c[i - 1].X, c[i].X) << "row " << row.Y << " not sorted by X";
      }
      auto& s = sums[{c[i].X, c[i].Y}];
      s.first += c[i].Cover;
      s.second += c[i].Area;
    }
  }
  // Cancelled sums are no cells.
  std::erase_if(sums, [](const auto& kv) { return kv.second.first == 0 && kv.second.second == 0; });
  return sums;
}

TEST(RasterCells, EveryEdgeMatchesTheClosedFormModel) {
  std::mt19937 rng(4242);
  const int spans[] = {3, 300, 3000, 40000};
  for (int trial = 0; trial < 3000; ++trial) {
    const int range = spans[trial % 4];
    std::uniform_int_distribution<int> coord(-range, range);
    int x[2], y[2];
    for (int k = 0; k < 2; ++k) {
      x[k] = coord(rng);
      y[k] = coord(rng);
    }
    // Vertical, horizontal and on-boundary edges as well as general ones.
    if (trial % 7 == 0) x[1] = x[0];
    if (trial % 11 == 0) y[1] = y[0];
    if (trial % 5 == 0) x[0] &= ~255;
    if (trial % 3 == 0) y[1] &= ~255;
    RasterizerCellsAASimple outline;
    outline.Line(x[0], y[0], x[1], y[1]);
    Model model;
    model.line(x[0], y[0], x[1], y[1]);
    std::erase_if(model.cells,
                  [](const auto& kv) { return kv.second.first == 0 && kv.second.second == 0; });
    ASSERT_EQ(sumsOf(outline), model.cells) << "trial " << trial << ": (" << x[0] << ", " << y[0]
                                            << ") to (" << x[1] << ", " << y[1] << ")";
  }
}

// Small polygons give rows of a few cells in every order (the short rows'
// sorting networks); sorted, they still hold the model's sums.
TEST(RasterCells, SmallPolygonsMatchTheModelRowByRow) {
  std::mt19937 rng(515);
  std::uniform_int_distribution<int> coord(-6 * 256, 6 * 256);
  RasterizerCellsAASimple outline;
  for (int trial = 0; trial < 2000; ++trial) {
    outline.Reset();
    Model model;
    const int n = 3 + trial % 10;
    std::vector<std::pair<int, int>> pts;
    for (int i = 0; i < n; ++i) pts.emplace_back(coord(rng), coord(rng));
    for (int i = 0; i < n; ++i) {
      const auto [x1, y1] = pts[static_cast<std::size_t>(i)];
      const auto [x2, y2] = pts[static_cast<std::size_t>((i + 1) % n)];
      outline.Line(x1, y1, x2, y2);
      model.line(x1, y1, x2, y2);
    }
    std::erase_if(model.cells,
                  [](const auto& kv) { return kv.second.first == 0 && kv.second.second == 0; });
    ASSERT_EQ(sumsOf(outline), model.cells) << "trial " << trial;
  }
}

// What the window must keep: every cell inside it, and per row inside it the
// cover of everything to its left and to its right.
CellSums visible(const CellSums& all, int l, int t, int r, int b) {
  CellSums out;
  for (const auto& [xy, sums] : all) {
    const auto [x, y] = xy;
    if (y < t || y > b) continue;
    if (x < l) {
      out[{l - 1, y}].first += sums.first;
    } else if (x > r) {
      out[{r + 1, y}].first += sums.first;
    } else {
      out[xy] = sums;
    }
  }
  std::erase_if(out, [](const auto& kv) { return kv.second.first == 0 && kv.second.second == 0; });
  return out;
}

TEST(RasterCells, TheWindowKeepsWhatShowsOfEveryEdge) {
  std::mt19937 rng(77);
  std::uniform_int_distribution<int> near(-40 * 256, 40 * 256), far(-700 * 256, 700 * 256);
  const int l = 3, t = -2, r = 12, b = 9;
  // Edges that enter the window from a few rows above or below: short
  // steps, so a wrong remainder after skipping rows shows.
  std::uniform_int_distribution<int> above((t - 3) * 256, t * 256 - 1),
      below((b + 1) * 256, (b + 4) * 256 - 1);
  std::uniform_int_distribution<int> inside(t * 256, (b + 1) * 256 - 1);
  for (int trial = 0; trial < 3000; ++trial) {
    auto pick = [&] { return trial % 3 == 1 ? near(rng) : far(rng); };
    int x1 = pick(), y1 = pick(), x2 = pick(), y2 = pick();
    if (trial % 3 == 0) {
      x1 = near(rng);
      x2 = near(rng);
      y1 = trial % 2 ? above(rng) : below(rng);
      y2 = inside(rng);
      if (trial % 4 == 0) std::swap(y1, y2);
    }
    if (trial % 7 == 0) x2 = x1;
    if (trial % 11 == 0) y2 = y1;
    if (trial % 13 == 0) y2 = y1 + (trial % 5) - 2;  // shallow
    RasterizerCellsAASimple all, windowed;
    windowed.SetWindow(l, t, r, b);
    all.Line(x1, y1, x2, y2);
    windowed.Line(x1, y1, x2, y2);
    const CellSums want = visible(sumsOf(all), l, t, r, b);
    ASSERT_EQ(visible(sumsOf(windowed), l, t, r, b), want)
        << "trial " << trial << ": (" << x1 << ", " << y1 << ") to (" << x2 << ", " << y2 << ")";
    // The point of the window: work and cells bounded by its size.
    ASSERT_LE(windowed.TotalCells(), static_cast<std::uint32_t>((b - t + 1) * (r - l + 4)))
        << "trial " << trial;
  }
}

// Edges entering the window after skipped rows (and pieces after skipped
// cells) over a grid of slopes: the remainder carried over the skip decides
// single subpixels.
TEST(RasterCells, SkippingIntoTheWindowKeepsEveryRemainder) {
  const int l = 3, t = 4, r = 12, b = 9;
  int trial = 0;
  for (int f : {0, 37, 128, 255}) {
    for (int g : {0, 99, 200}) {
      for (int dx = -1400; dx <= 1400; dx += 7) {
        for (int x1 : {2 * 256 + 5, 7 * 256 + 200, 14 * 256 + 1}) {
          for (bool up : {false, true}) {
            const int y1 = up ? (b + 3) * 256 + f : (t - 3) * 256 + f;
            const int y2 = up ? (b - 2) * 256 + g : (t + 2) * 256 + g;
            RasterizerCellsAASimple all, windowed;
            windowed.SetWindow(l, t, r, b);
            all.Line(x1, y1, x1 + dx, y2);
            windowed.Line(x1, y1, x1 + dx, y2);
            ASSERT_EQ(visible(sumsOf(windowed), l, t, r, b), visible(sumsOf(all), l, t, r, b))
                << "trial " << trial << ": (" << x1 << ", " << y1 << ") to (" << x1 + dx << ", "
                << y2 << ")";
            ++trial;
          }
        }
      }
    }
  }
}

TEST(RasterCells, BoundingBoxCoversTheLineEnds) {
  RasterizerCellsAASimple outline;
  outline.Line(-300, 512, 1000, 512);  // horizontal: no cell, but the box grows
  EXPECT_EQ(outline.TotalCells(), 0u);
  EXPECT_EQ(outline.MinX(), -2);
  EXPECT_EQ(outline.MaxX(), 3);
  EXPECT_EQ(outline.MinY(), 2);
  EXPECT_EQ(outline.MaxY(), 2);
}

TEST(RasterCells, TheBlockLimitDropsCellsAndTheBlocksAreReusedAfterReset) {
  RasterizerCellsAASimple outline;
  // One cell per row over 2 million rows: twice the limit.
  outline.Line(128, 0, 128, 2000000 * 256);
  EXPECT_EQ(outline.TotalCells(), CellBlockLimit * CellBlockSize);
  EXPECT_EQ(outline.NumBlocks(), CellBlockLimit);
  EXPECT_EQ(outline.MaxY(), 2000000);

  // A full outline must not keep the next drawing from storing cells.
  outline.Reset();
  outline.Line(128, 0, 128, 10 * 256);
  EXPECT_EQ(outline.TotalCells(), 10u);
  EXPECT_EQ(outline.NumBlocks(), CellBlockLimit);
  outline.SortCells();
  EXPECT_EQ(outline.Rows().size(), 10u);
}

TEST(RasterCells, SortingLeavesOutRowsOutsideTheRangeAskedFor) {
  for (int sparseGap : {0, 5000000}) {
    RasterizerCellsAASimple outline;
    outline.Line(128, 0, 128, 20 * 256);
    outline.Line(600, sparseGap * 256, 600, (sparseGap + 3) * 256);
    outline.SortCells(5, 9);
    ASSERT_EQ(outline.Rows().size(), 5u) << "gap " << sparseGap;
    for (std::size_t i = 0; i < 5; ++i) {
      EXPECT_EQ(outline.Rows()[i].Y, static_cast<int>(5 + i)) << "gap " << sparseGap;
    }
  }
}

// Rows far outnumbering the cells take the comparison sort; the result is
// the same as the counting sort's.
TEST(RasterCells, SparseAndDenseSortsAgree) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-2000, 2000);
  RasterizerCellsAASimple dense, sparse;
  for (int i = 0; i < 200; ++i) {
    const int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
    dense.Line(x1, y1, x2, y2);
    sparse.Line(x1, y1, x2, y2);
  }
  sparse.Line(0, 100000000, 0, 100000000 + 256);  // rows apart by 400000
  const CellSums all = sumsOf(sparse);
  CellSums want = sumsOf(dense);
  want[{0, 390625}] = {256, 0};
  EXPECT_EQ(all, want);
}

// The rows' cells, each row's in a fixed order (cells of equal X may come
// in any order).
std::vector<std::vector<std::tuple<int, int, int, int>>> sortedRows(
    const RasterizerCellsAASimple& outline) {
  std::vector<std::vector<std::tuple<int, int, int, int>>> rows;
  for (const SortedY& row : outline.Rows()) {
    auto& cells = rows.emplace_back();
    const CellAA* c = outline.RowCells(row);
    for (std::uint32_t i = 0; i < row.Num; ++i) {
      EXPECT_EQ(c[i].Y, row.Y);
      if (i > 0) {
        EXPECT_LE(c[i - 1].X, c[i].X);
      }
      cells.emplace_back(c[i].X, c[i].Y, c[i].Cover, c[i].Area);
    }
    std::sort(cells.begin(), cells.end());
  }
  return rows;
}

// With a window of bounded height the rows are counted as cells are stored;
// a window set again once cells are stored makes the sort count them
// itself. Both must give the same rows, over outlines inside, across and
// far beyond the window, and over stores reused through Reset (the counts
// must be back to zero).
TEST(RasterCells, RowsCountedWhileStoringSortLikeRowsCountedAfterwards) {
  std::mt19937 rng(99);
  struct Window {
    int l, t, r, b;
  };
  const Window windows[] = {{0, 0, 440, 440}, {-5, -7, 30, 12}, {0, 0, 880, 880}, {3, 0, 3, 0}};
  const int spans[] = {40 * 256, 500 * 256, 1200 * 256, 1 << 30};
  RasterizerCellsAASimple counted, recounted;
  for (int trial = 0; trial < 1500; ++trial) {
    const Window w = windows[trial % 4];
    counted.SetWindow(w.l, w.t, w.r, w.b);
    recounted.SetWindow(w.l, w.t, w.r, w.b);
    counted.Reset();
    recounted.Reset();
    const int span = spans[(trial / 4) % 4];
    std::uniform_int_distribution<int> coord(-span / 4, span);
    const int n = 2 + static_cast<int>(rng() % 40);
    std::vector<std::pair<int, int>> pts;
    for (int i = 0; i < n; ++i) pts.emplace_back(coord(rng), coord(rng));
    for (int i = 0; i < n; ++i) {
      const auto [x1, y1] = pts[static_cast<std::size_t>(i)];
      const auto [x2, y2] = pts[static_cast<std::size_t>((i + 1) % n)];
      counted.Line(x1, y1, x2, y2);
      recounted.Line(x1, y1, x2, y2);
      if (i == 0) recounted.SetWindow(w.l, w.t, w.r, w.b);
    }
    int rowMin = INT_MIN, rowMax = INT_MAX;
    if (trial % 3 == 1) {
      rowMin = w.t + 2;
      rowMax = w.b - 3;
    }
    counted.SortCells(rowMin, rowMax);
    recounted.SortCells(rowMin, rowMax);
    ASSERT_EQ(counted.TotalCells(), recounted.TotalCells()) << "trial " << trial;
    ASSERT_EQ(sortedRows(counted), sortedRows(recounted)) << "trial " << trial;
  }
}

// A cell still being accumulated when the window moves is stored outside
// the new rows: it must still be sorted, and nothing written out of range.
TEST(RasterCells, ACellPendingAcrossAWindowChangeIsStillSorted) {
  RasterizerCellsAASimple outline;
  outline.SetWindow(0, 0, 100, 100);
  outline.Reset();
  outline.Line(10 * 256 + 10, 5 * 256 + 10, 10 * 256 + 90, 5 * 256 + 200);
  EXPECT_EQ(outline.TotalCells(), 0u);  // pending, not stored yet
  outline.SetWindow(0, 50, 100, 60);
  outline.Line(20 * 256, 40 * 256, 20 * 256, 70 * 256);
  outline.SortCells();
  ASSERT_EQ(outline.Rows().size(), 12u);
  EXPECT_EQ(outline.Rows()[0].Y, 5);
  EXPECT_EQ(outline.Rows()[1].Y, 50);
  EXPECT_EQ(outline.Rows()[11].Y, 60);
}

}  // namespace
}  // namespace quill
