// Cells into rows: a counting sort by Y into one array, then each row by X.
// The order of cells with equal X does not matter: the sweep sums them.
#include <emmintrin.h>

#include <algorithm>

#include "quill/raster/rasterizer_cells_aa.h"

namespace quill {

namespace {

void insertionSortByX(CellAA* cells, std::uint32_t n) {
  for (std::uint32_t i = 1; i < n; ++i) {
    const CellAA c = cells[i];
    std::uint32_t j = i;
    for (; j > 0 && cells[j - 1].X > c.X; --j) cells[j] = cells[j - 1];
    cells[j] = c;
  }
}

// Compare-exchange by X without a branch: which of two cells comes first is
// as good as random in short rows, and a mispredicted branch costs more
// than the few vector operations.
inline void orderByX(__m128i& a, __m128i& b) {
  const __m128i swap = _mm_shuffle_epi32(_mm_cmpgt_epi32(a, b), 0);
  const __m128i diff = _mm_and_si128(_mm_xor_si128(a, b), swap);
  a = _mm_xor_si128(a, diff);
  b = _mm_xor_si128(b, diff);
}

__m128i loadCell(const CellAA* c) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(c)); }
void storeCell(CellAA* c, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(c), v); }

// Rows of two to four cells (most rows of strokes and discs) through sorting
// networks.
void sortShortRowByX(CellAA* cells, std::uint32_t n) {
  __m128i a = loadCell(cells), b = loadCell(cells + 1);
  if (n == 2) {
    orderByX(a, b);
  } else if (n == 3) {
    __m128i c = loadCell(cells + 2);
    orderByX(b, c);
    orderByX(a, c);
    orderByX(a, b);
    storeCell(cells + 2, c);
  } else {
    __m128i c = loadCell(cells + 2), d = loadCell(cells + 3);
    orderByX(a, b);
    orderByX(c, d);
    orderByX(a, c);
    orderByX(b, d);
    orderByX(b, c);
    storeCell(cells + 2, c);
    storeCell(cells + 3, d);
  }
  storeCell(cells, a);
  storeCell(cells + 1, b);
}

void sortRowByX(CellAA* cells, std::uint32_t n) {
  if (n <= 4) {
    sortShortRowByX(cells, n);
  } else if (n <= 16) {
    insertionSortByX(cells, n);
  } else {
    std::sort(cells, cells + n, [](const CellAA& a, const CellAA& b) { return a.X < b.X; });
  }
}

}  // namespace

template <class F>
void RasterizerCellsAASimple::forEachCell(F&& f) const {
  std::uint32_t left = numCells;
  for (std::uint32_t b = 0; left > 0; ++b) {
    const std::uint32_t n = std::min<std::uint32_t>(left, CellBlockSize);
    const CellAA* block = cells[b].get();
    for (std::uint32_t i = 0; i < n; ++i) f(block[i]);
    left -= n;
  }
}

void RasterizerCellsAASimple::SortCells(int rowMin, int rowMax) {
  if (sorted) return;
  addCurrCell();
  // Stored now; without this a Line after the sort would store it twice.
  currCell = kNoCell;
  sortedY.clear();
  sorted = true;
  int lo = std::max(minY, rowMin);
  int hi = std::min(maxY, rowMax);
  if (countsValid_) {
    // Every stored cell lies in the counted rows.
    lo = std::max(lo, countTop_);
    hi = static_cast<int>(std::min<std::int64_t>(hi, std::int64_t{countTop_} + countRows_ - 1));
  }
  if (numCells == 0 || lo > hi) return;
  const std::int64_t rows = std::int64_t{hi} - lo + 1;
  // A counting array as tall as the outline is wasteful when the rows far
  // outnumber the cells (two specks far apart, or a clamped 1e30 vertex).
  if (countsValid_ || rows <= std::int64_t{numCells} + 4096) {
    sortDense(lo, static_cast<std::uint32_t>(rows));
  } else {
    sortSparse(lo, hi);
  }
}

void RasterizerCellsAASimple::sortDense(int lo, std::uint32_t rows) {
  const int hi = lo + static_cast<int>(rows - 1);
  std::uint32_t* counts;
  if (countsValid_) {
    counts = rowCounts_.data() + (lo - countTop_);
  } else {
    countsScratch.assign(rows, 0);
    counts = countsScratch.data();
    countRows(counts, lo, hi);
  }
  std::uint32_t start = 0;
  for (std::uint32_t r = 0; r < rows; ++r) {
    const std::uint32_t n = counts[r];
    if (n) sortedY.push_back({start, n, lo + static_cast<int>(r)});
    counts[r] = start;
    start += n;
  }
  // Only grown: every cell up to start is written below, and clearing the
  // vector would have resize fill all of them with zeros first.
  if (sortedCells.size() < start) sortedCells.resize(start);
  CellAA* out = sortedCells.data();
  int runY = INT_MIN;
  std::uint32_t at = 0;
  forEachCell([&](const CellAA& c) {
    if (c.Y != runY) {
      if (runY != INT_MIN) counts[static_cast<std::uint32_t>(runY - lo)] = at;
      runY = INT_MIN;
      if (c.Y < lo || c.Y > hi) return;
      runY = c.Y;
      at = counts[static_cast<std::uint32_t>(runY - lo)];
    }
    out[at++] = c;
  });
  for (const SortedY& row : sortedY) {
    if (row.Num > 1) sortRowByX(sortedCells.data() + row.Start, row.Num);
  }
}

void RasterizerCellsAASimple::countRows(std::uint32_t* counts, int lo, int hi) const {
  // An edge leaves runs of cells in one row: each run's count (and later
  // its slot) stays in a register instead of going through memory per cell.
  int runY = INT_MIN;
  std::uint32_t run = 0;
  forEachCell([&](const CellAA& c) {
    if (c.Y == runY) {
      ++run;
      return;
    }
    if (runY != INT_MIN) counts[static_cast<std::uint32_t>(runY - lo)] += run;
    runY = INT_MIN;
    if (c.Y >= lo && c.Y <= hi) {
      runY = c.Y;
      run = 1;
    }
  });
  if (runY != INT_MIN) counts[static_cast<std::uint32_t>(runY - lo)] += run;
}

void RasterizerCellsAASimple::sortSparse(int lo, int hi) {
  sortedCells.clear();
  forEachCell([&](const CellAA& c) {
    if (c.Y >= lo && c.Y <= hi) sortedCells.push_back(c);
  });
  std::sort(sortedCells.begin(), sortedCells.end(),
            [](const CellAA& a, const CellAA& b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
  const auto n = static_cast<std::uint32_t>(sortedCells.size());
  for (std::uint32_t i = 0; i < n;) {
    std::uint32_t j = i + 1;
    while (j < n && sortedCells[j].Y == sortedCells[i].Y) ++j;
    sortedY.push_back({i, j - i, sortedCells[i].Y});
    i = j;
  }
}

}  // namespace quill
