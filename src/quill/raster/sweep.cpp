// Rows of sorted cells into scanlines. The running cover carries the winding
// of every edge left of the current x; cells hold only the corrections of
// the pixels their edges cross.
#include "quill/raster/rasterizer_scanline_aa.h"

namespace quill {

namespace {

// The scanline as a row sink; Inside: the row's pixels are known to lie in
// its coverage range.
template <bool Inside>
struct ScanlineSink {
  ScanlineU8& sl;
  void Cell(int x, unsigned alpha) {
    if constexpr (Inside) {
      sl.AddCellInside(x, alpha);
    } else {
      sl.AddCell(x, alpha);
    }
  }
  void Span(int x, int len, unsigned alpha) {
    if constexpr (Inside) {
      sl.AddSpanInside(x, len, alpha);
    } else {
      sl.AddSpan(x, len, alpha);
    }
  }
};

}  // namespace

bool RasterizerScanlineAA::SweepScanline(ScanlineU8& sl) {
  if (voided_) return false;
  const auto rows = outline.Rows();
  while (scanY < rows.size()) {
    const SortedY& row = rows[scanY++];
    sl.ResetSpans();
    const CellAA* cell = outline.RowCells(row);
    // Every pixel the row can write lies between its first and last cell.
    if (sl.Holds(cell->X, cell[row.Num - 1].X)) {
      ScanlineSink<true> sink{sl};
      sweepRow(sink, cell, row.Num);
    } else {
      ScanlineSink<false> sink{sl};
      sweepRow(sink, cell, row.Num);
    }
    if (sl.NumSpans()) {
      sl.Finalize(row.Y);
      return true;
    }
  }
  return false;
}

}  // namespace quill
