// The rasteriser's unit of work: one pixel cell crossed by edges, and the
// rows of sorted cells.
#pragma once

#include <cstdint>

namespace quill {

// Cover: the summed signed vertical extent, in subpixel units, of the edge
// pieces inside the cell (downward edges count positive). Area: the sum of
// (fx1 + fx2)·dy over those pieces, fx1 and fx2 being the piece's x inside
// the cell (0..256). Both wrap on overflow (only absurd inputs overflow).
struct CellAA {
  int X;
  int Y;
  int Cover;
  int Area;
};

// One row with cells, after sorting: its cells are Num entries from Start of
// the sorted cell array, in ascending X.
struct SortedY {
  std::uint32_t Start;
  std::uint32_t Num;
  int Y;
};

}  // namespace quill
