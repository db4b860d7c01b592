// Rows of sorted cells into scanlines. The running cover carries the winding
// of every edge left of the current x; cells hold only the corrections of
// the pixels their edges cross.
#include "quill/raster/rasterizer_scanline_aa.h"

namespace quill {

bool RasterizerScanlineAA::SweepScanline(ScanlineU8& sl) {
  if (voided_) return false;
  const auto rows = outline.Rows();
  constexpr int kAreaShift = PolySubpixelShift + 1;
  while (scanY < rows.size()) {
    const SortedY& row = rows[scanY++];
    sl.ResetSpans();
    const CellAA* cell = outline.RowCells(row);
    std::uint32_t num = row.Num;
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
        if (alpha) sl.AddCell(x, alpha);
        ++x;
      }
      if (num == 0) break;
      if (cell->X > x) {
        const unsigned alpha = calculateAlpha(cover << kAreaShift);
        if (alpha) sl.AddSpan(x, cell->X - x, alpha);
      }
    }
    if (sl.NumSpans()) {
      sl.Finalize(row.Y);
      return true;
    }
  }
  return false;
}

}  // namespace quill
