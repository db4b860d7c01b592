// The outline: accumulates edges (Line) into pixel cells, then sorts the
// cells into rows for the sweep.
//
// Lifecycle: Reset, any number of Line calls, SortCells once, then read Rows
// and RowCells; the next Reset starts over. Blocks of 4096 cells are
// allocated as the outline grows, never moved or freed before destruction,
// and reused after Reset; the sort arrays keep their size too. So a drawing
// no larger than an earlier one allocates nothing.
//
// Limits (hostile input): at most cellBlockLimit blocks per outline; once
// they are full every further cell is dropped (its coverage is lost) and
// Line does no more per-cell work. Coordinates are clamped to ±coordLimit.
// SortCells can leave out rows, so sorting memory follows the cells and the
// rows asked for, not the outline's height. A window of bounded height has
// its rows' cells counted as they are stored (one array of its height, kept
// across Reset), which spares the sort a pass over the cells.
//
// SetWindow bounds the work by what can show: rows outside it get no cells,
// and the cells of an edge piece beside it are folded into one cell per
// side with their summed cover (all that pixels inside see of them). Cells
// inside the window, and each row's cover left and right of it, are those
// of the unwindowed outline, so a closed outline sweeps to the same
// coverage inside the window.
//
// One thread at a time.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "quill/raster/aa_constants.h"
#include "quill/raster/cell_aa.h"
#include "quill/raster/line_sink.h"

namespace quill {

class RasterizerCellsAASimple final : public LineSink {
 public:
  explicit RasterizerCellsAASimple(std::uint32_t cellBlockLimit = CellBlockLimit);
  RasterizerCellsAASimple(const RasterizerCellsAASimple&) = delete;
  RasterizerCellsAASimple& operator=(const RasterizerCellsAASimple&) = delete;

  void Reset();
  // Cells x1..x2, rows y1..y2 (inclusive); kept across Reset.
  void SetWindow(int x1, int y1, int x2, int y2);
  void ClearWindow() { SetWindow(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }
  // Subpixel coordinates. Inline: the rasteriser's call per edge goes
  // straight to the walk.
  void Line(int x1, int y1, int x2, int y2) override {
    lineClamped(clampCoord(x1), clampCoord(y1), clampCoord(x2), clampCoord(y2));
  }

  // Sorts the cells of rows rowMin..rowMax (cells of other rows are left out
  // of Rows). Nothing when already sorted.
  void SortCells(int rowMin = INT_MIN, int rowMax = INT_MAX);
  bool Sorted() const { return sorted; }

  std::uint32_t TotalCells() const { return numCells; }
  std::uint32_t NumBlocks() const { return numBlocks; }
  // Bounding box of the lines' end cells; empty (min > max) before any line.
  int MinX() const { return minX; }
  int MinY() const { return minY; }
  int MaxX() const { return maxX; }
  int MaxY() const { return maxY; }

  // After SortCells: the rows that have cells, in ascending Y.
  std::span<const SortedY> Rows() const { return sortedY; }
  const CellAA* RowCells(const SortedY& row) const { return sortedCells.data() + row.Start; }

 private:
  static constexpr CellAA kNoCell = {0x7FFFFFFF, 0x7FFFFFFF, 0, 0};

  static int clampCoord(int v) { return v < -coordLimit ? -coordLimit : v; }
  bool full() const { return numCells >= maxCells_; }
  void setCurrCell(int x, int y) {
    if (currCell.X != x || currCell.Y != y) {
      addCurrCell();
      currCell = {x, y, 0, 0};
    }
  }
  void addCurrCell() {
    if ((currCell.Cover | currCell.Area) == 0) return;
    if ((numCells & CellBlockMask) == 0 && !nextBlock()) return;
    // Field by field: the cell was just built by 4-byte stores, and one
    // 16-byte load across them would wait for them to reach the cache
    // (store forwarding fails), a stall per cell. The empty asm keeps the
    // compiler from merging the loads.
    int x = currCell.X, y = currCell.Y, cover = currCell.Cover, area = currCell.Area;
#if defined(__GNUC__)
    asm("" : "+r"(x), "+r"(y), "+r"(cover), "+r"(area));
#endif
    CellAA* cell = currCellPtr_++;
    cell->X = x;
    cell->Y = y;
    cell->Cover = cover;
    cell->Area = area;
    ++numCells;
    // A cell outside the counted rows (the window changed under a pending
    // cell) leaves the sort to count for itself.
    const auto r = static_cast<std::uint32_t>(y) - static_cast<std::uint32_t>(countTop_);
    if (r < countRows_) {
      ++rowCounts_[r];
    } else {
      countsValid_ = false;
    }
  }
  // Wrapping adds: an absurd number of edges through one cell must not be
  // undefined behaviour.
  void addCover(int delta, int area) {
    currCell.Cover =
        static_cast<int>(static_cast<unsigned>(currCell.Cover) + static_cast<unsigned>(delta));
    currCell.Area =
        static_cast<int>(static_cast<unsigned>(currCell.Area) + static_cast<unsigned>(area));
  }
  bool nextBlock();
  void lineClamped(int x1, int y1, int x2, int y2);
  void verticalLine(int ex, int twoFx, int ey1, int fy1, int ey2, int fy2, bool down);
  // Inlined into its callers in cell_line.cpp: called for every row an edge
  // crosses.
#if defined(__GNUC__)
  [[gnu::always_inline]]
#endif
  inline void renderHLine(int ey, int x1, int y1, int x2, int y2);
  bool rowShows(int ey) const { return ey >= winT_ && ey <= winB_; }
  template <class F>
  void forEachCell(F&& f) const;
  void sortDense(int lo, std::uint32_t rows);
  void countRows(std::uint32_t* counts, int lo, int hi) const;
  void clearCounts();
  void sortSparse(int lo, int hi);

  std::uint32_t numBlocks = 0;
  std::uint32_t maxBlocks = 0;
  std::uint32_t currBlock = 0;
  std::uint32_t numCells = 0;
  std::uint32_t cellBlockLimit;
  std::uint32_t maxCells_;
  std::vector<std::unique_ptr<CellAA[]>> cells;
  CellAA* currCellPtr_ = nullptr;
  std::vector<CellAA> sortedCells;
  std::vector<SortedY> sortedY;
  std::vector<std::uint32_t> countsScratch;
  // Stored cells per window row (countRows_ rows from countTop_), counted
  // as they are stored so the sort needs no counting pass over the cells.
  // Zero outside the rows of the outline being built; only for windows of
  // at most kCountedRows rows.
  static constexpr std::uint32_t kCountedRows = 1u << 15;
  std::vector<std::uint32_t> rowCounts_;
  std::uint32_t countRows_ = 0;
  int countTop_ = 0;
  bool countsValid_ = false;
  CellAA currCell = kNoCell;
  int minX = INT_MAX;
  int minY = INT_MAX;
  int maxX = INT_MIN;
  int maxY = INT_MIN;
  bool sorted = false;
  int winL_ = INT_MIN;
  int winT_ = INT_MIN;
  int winR_ = INT_MAX;
  int winB_ = INT_MAX;
};

}  // namespace quill
