// The anti-aliased rasteriser: polygon outlines in, one ScanlineU8 per row
// of exact coverage out.
//
// A drawing: Reset (or ClipBox), set fillingRule, feed vertices (AddVertex,
// AddPath, or MoveToD/LineToD/ClosePolygon), then RewindScanlines once and
// SweepScanline until it returns false, with the scanline Reset to
// MinX()..MaxX() between the two. The next MoveToD after sweeping starts a
// new drawing. Cell blocks and sort arrays are kept across drawings, so a
// repaint of the same shapes allocates nothing. One thread at a time.
//
// No geometric clipping happens here. ClipBox also sets a window (the box
// widened to whole pixels): the outline does no work outside it (see
// RasterizerCellsAASimple::SetWindow), rows outside it are not swept and
// MinX()/MaxX() stay inside it. So an edge to 1e30 costs what its part in
// the window costs, not 16 million cells, and a renderer clipped to the same
// box sees exactly the coverage it would without the window (for closed
// contours, which autoClose makes of every contour).
//
// Hostile input: a NaN coordinate voids the drawing (nothing is swept until
// the next one starts); infinities and huge values are clamped to
// ±coordLimit subpixel units; at most CellBlockLimit blocks of cells per
// drawing, the rest of the coverage is dropped.
#pragma once

#include <climits>

#include "quill/geometry/path_commands.h"
#include "quill/geometry/vertex_source.h"
#include "quill/raster/aa_constants.h"
#include "quill/raster/gamma.h"
#include "quill/raster/int_conv.h"
#include "quill/raster/rasterizer_cells_aa.h"
#include "quill/raster/rasterizer_sl_no_clip.h"
#include "quill/raster/scanline_u8.h"

namespace quill {

class RasterizerScanlineAA {
 public:
  enum Status : int { StatusInitial = 0, StatusMoveTo = 1, StatusLineTo = 2, StatusClosed = 3 };

  RasterizerScanlineAA() = default;
  RasterizerScanlineAA(const RasterizerScanlineAA&) = delete;
  RasterizerScanlineAA& operator=(const RasterizerScanlineAA&) = delete;

  // Empties the outline; the clip box and the settings below stay.
  void Reset();
  // Resets, then sets the box (pixel coordinates, either corner first).
  void ClipBox(double x1, double y1, double x2, double y2);
  // Resets and removes the box.
  void ResetClipping();

  // Pixel coordinates.
  void MoveToD(double x, double y);
  void LineToD(double x, double y);
  // Subpixel coordinates (256 per pixel).
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void ClosePolygon();
  void AddVertex(PathCommand cmd, double x, double y);

  template <VertexSourceLike VS>
  void AddPath(VS& vs, unsigned pathID = 0) {
    double x = 0, y = 0;
    vs.Rewind(pathID);
    if (outline.Sorted()) Reset();
    for (PathCommand cmd; !IsStop(cmd = vs.Vertex(&x, &y));) AddVertex(cmd, x, y);
  }

  // Closes the open contour (with autoClose) and sorts; false when there is
  // nothing to sweep.
  bool RewindScanlines();
  // The next row with coverage into sl; false when all rows are done.
  bool SweepScanline(ScanlineU8& sl);

  // Every row left, as SweepScanline hands them out, straight into a sink:
  // sink.Row(y) starts a row with cells (false skips it), then
  // sink.Cell(x, alpha) gives one pixel and sink.Span(x, len, alpha) len
  // pixels, left to right, each pixel at most once and alpha never 0. The
  // pixels are those SweepScanline's spans would hold, before any cut to a
  // scanline's range.
  template <class Sink>
  void SweepRows(Sink& sink) {
    if (voided_) return;
    const auto rows = outline.Rows();
    for (; scanY < rows.size(); ++scanY) {
      const SortedY& row = rows[scanY];
      if (sink.Row(row.Y)) sweepRow(sink, outline.RowCells(row), row.Num);
    }
  }

  // The outline's x extent (inside the window when a clip box is set).
  int MinX() const;
  int MaxX() const;
  int MinY() const;
  int MaxY() const;

  // Coverage of a cell's accumulated area under the filling rule.
  unsigned calculateAlpha(long long area) const {
    long long c = area >> (PolySubpixelShift * 2 + 1 - AAShift);
    if (c < 0) c = -c;
    if (fillingRule == FillEvenOdd) {
      c &= AAMask2;
      if (c > AAScale) c = AAScale2 - c;
    }
    if (c > AAMask) c = AAMask;
    return gamma[static_cast<std::size_t>(c)];
  }

  FillingRule fillingRule = FillNonZero;
  // A new contour, and the start of sweeping, close the open contour.
  bool autoClose = true;
  GammaTable gamma = IdentityGamma();

 private:
  // One sorted row of num cells into a sink (SweepRows).
  template <class Sink>
  void sweepRow(Sink& sink, const CellAA* cell, std::uint32_t num) const {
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
        if (alpha) sink.Cell(x, alpha);
        ++x;
      }
      if (num == 0) break;
      if (cell->X > x) {
        const unsigned alpha = calculateAlpha(cover << kAreaShift);
        if (alpha) sink.Span(x, cell->X - x, alpha);
      }
    }
  }

  void closeIfOpen() {
    if (autoClose) ClosePolygon();
  }

  RasterizerCellsAASimple outline;
  RasterizerSlNoClip clipper;
  int startX = 0;
  int startY = 0;
  Status status = StatusInitial;
  std::size_t scanY = 0;  // next entry of the outline's rows
  bool voided_ = false;
  // The sweep window in pixels, inclusive.
  int winX1_ = INT_MIN;
  int winY1_ = INT_MIN;
  int winX2_ = INT_MAX;
  int winY2_ = INT_MAX;
};

}  // namespace quill
