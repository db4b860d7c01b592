// Rows of sorted cells into scanlines. The running cover carries the winding
// of every edge left of the current x; cells hold only the corrections of
// the pixels their edges cross.
#include "quill/raster/rasterizer_scanline_aa.h"

namespace quill {

template <bool Inside>
void RasterizerScanlineAA::sweepRow(ScanlineU8& sl, const CellAA* cell, std::uint32_t num) const {
  constexpr int kAreaShift = PolySubpixelShift + 1;
  // 64 bits: only absurd inputs come near 32, but then without undefined
  // behaviour.
  long long cover = 0;
  for (;;) {
    int x = cell->X;
    long long area = cell->Area;
    cover += cell->Cover;
    while (--num) {
      ++cell;
      if (cell->X != x) break;
      area += cell->Area;
      cover += cell->Cover;
    }
    if (area != 0) {
      const unsigned alpha = calculateAlpha((cover << kAreaShift) - area);
      if (alpha) {
        if constexpr (Inside) {
          sl.AddCellInside(x, alpha);
        } else {
          sl.AddCell(x, alpha);
        }
      }
      ++x;
    }
    if (num == 0) break;
    if (cell->X > x) {
      const unsigned alpha = calculateAlpha(cover << kAreaShift);
      if (alpha) {
        if constexpr (Inside) {
          sl.AddSpanInside(x, cell->X - x, alpha);
        } else {
          sl.AddSpan(x, cell->X - x, alpha);
        }
      }
    }
  }
}

bool RasterizerScanlineAA::SweepScanline(ScanlineU8& sl) {
  if (voided_) return false;
  const auto rows = outline.Rows();
  while (scanY < rows.size()) {
    const SortedY& row = rows[scanY++];
    sl.ResetSpans();
    const CellAA* cell = outline.RowCells(row);
    // Every pixel the row can write lies between its first and last cell.
    if (sl.Holds(cell->X, cell[row.Num - 1].X)) {
      sweepRow<true>(sl, cell, row.Num);
    } else {
      sweepRow<false>(sl, cell, row.Num);
    }
    if (sl.NumSpans()) {
      sl.Finalize(row.Y);
      return true;
    }
  }
  return false;
}

}  // namespace quill
