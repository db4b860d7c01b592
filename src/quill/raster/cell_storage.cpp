// Cell blocks: allocated on demand up to the limit, kept across resets.
#include "quill/raster/rasterizer_cells_aa.h"

namespace quill {

RasterizerCellsAASimple::RasterizerCellsAASimple(std::uint32_t cellBlockLimit)
    : cellBlockLimit(cellBlockLimit),
      maxCells_(cellBlockLimit * static_cast<std::uint32_t>(CellBlockSize)) {}

void RasterizerCellsAASimple::Reset() {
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
