// Cell blocks: allocated on demand up to the limit, kept across resets.
#include <algorithm>

#include "quill/raster/rasterizer_cells_aa.h"

namespace quill {

RasterizerCellsAASimple::RasterizerCellsAASimple(std::uint32_t cellBlockLimit)
    : cellBlockLimit(cellBlockLimit),
      maxCells_(cellBlockLimit * static_cast<std::uint32_t>(CellBlockSize)) {}

void RasterizerCellsAASimple::Reset() {
  clearCounts();
  countsValid_ = countRows_ != 0;
  numCells = 0;
  currBlock = 0;
  currCell = kNoCell;
  sorted = false;
  minX = minY = INT_MAX;
  maxX = maxY = INT_MIN;
}

void RasterizerCellsAASimple::SetWindow(int x1, int y1, int x2, int y2) {
  winL_ = x1;
  winT_ = y1;
  winR_ = x2;
  winB_ = y2;
  clearCounts();
  const std::int64_t rows = std::int64_t{y2} - y1 + 1;
  if (rows > 0 && rows <= kCountedRows) {
    if (rowCounts_.size() < static_cast<std::size_t>(rows)) {
      rowCounts_.resize(static_cast<std::size_t>(rows));
    }
    countRows_ = static_cast<std::uint32_t>(rows);
    countTop_ = y1;
  } else {
    countRows_ = 0;
  }
  // Cells stored so far were counted against the old rows, or not at all.
  countsValid_ = countRows_ != 0 && numCells == 0;
}

// Rows with cells lie within the outline's bounding box.
void RasterizerCellsAASimple::clearCounts() {
  if (countRows_ == 0 || minY > maxY) return;
  const std::int64_t lo = std::max<std::int64_t>(minY, countTop_);
  const std::int64_t hi = std::min<std::int64_t>(maxY, std::int64_t{countTop_} + countRows_ - 1);
  if (lo > hi) return;
  std::fill(rowCounts_.begin() + (lo - countTop_), rowCounts_.begin() + (hi - countTop_ + 1), 0u);
}

bool RasterizerCellsAASimple::nextBlock() {
  if (currBlock >= numBlocks) {
    if (numBlocks >= cellBlockLimit) return false;
    if (numBlocks >= maxBlocks) {
      maxBlocks += CellBlockPool;
      cells.reserve(maxBlocks);
    }
    cells.push_back(std::make_unique_for_overwrite<CellAA[]>(CellBlockSize));
    ++numBlocks;
  }
  currCellPtr_ = cells[currBlock++].get();
  return true;
}

}  // namespace quill
