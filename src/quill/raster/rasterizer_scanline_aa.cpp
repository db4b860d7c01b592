/*
 * Feeds contours through the clipper into the outline's cells, then has them sorted into rows for
 * sweeping. The status and start point carry a contour from its first vertex to its closing edge.
 * A sorted outline marks a finished drawing: the next move empties it, but LineTo makes no such
 * check, so a new drawing must begin with a move.
 */
#include "quill/raster/rasterizer_scanline_aa.h"

#include <algorithm>
#include <cmath>

namespace quill {

namespace {

bool isNaN(double v) { return v != v; }

// Whole-pixel bounds of the window; an unusable value leaves that side open.
int floorBound(double v) {
  // Range tests come first because casting an out-of-range double to int is undefined. Floor takes
  // -0.25 to -1, where a plain cast would give 0.
  if (isNaN(v) || v <= INT_MIN) return INT_MIN;
  return v >= INT_MAX ? INT_MAX : static_cast<int>(std::floor(v));
}
int ceilBound(double v) {
  if (isNaN(v) || v >= INT_MAX) return INT_MAX;
  return v <= INT_MIN ? INT_MIN : static_cast<int>(std::ceil(v));
}

}  // namespace

void RasterizerScanlineAA::Reset() {
  outline.Reset();
  status = StatusInitial;
  voided_ = false;
}

void RasterizerScanlineAA::ClipBox(double x1, double y1, double x2, double y2) {
  Reset();
  clipper.ClipBox(IntConv::Upscale(x1), IntConv::Upscale(y1), IntConv::Upscale(x2),
                  IntConv::Upscale(y2));
  // One NaN opens both sides of its axis, as std::min and std::max with a NaN depend on argument
  // order.
  const bool xOpen = isNaN(x1) || isNaN(x2);
  const bool yOpen = isNaN(y1) || isNaN(y2);
  // A box from 10.25 to 20.5 gives columns 10 to 21.
  winX1_ = xOpen ? INT_MIN : floorBound(std::min(x1, x2));
  winX2_ = xOpen ? INT_MAX : ceilBound(std::max(x1, x2));
  winY1_ = yOpen ? INT_MIN : floorBound(std::min(y1, y2));
  winY2_ = yOpen ? INT_MAX : ceilBound(std::max(y1, y2));
  // One cell past the right edge: the scanline holds a pixel past MaxX().
  outline.SetWindow(winX1_, winY1_, winX2_ == INT_MAX ? INT_MAX : winX2_ + 1, winY2_);
}

void RasterizerScanlineAA::ResetClipping() {
  Reset();
  clipper.ResetClipping();
  winX1_ = winY1_ = INT_MIN;
  winX2_ = winY2_ = INT_MAX;
  outline.ClearWindow();
}

void RasterizerScanlineAA::MoveTo(int x, int y) {
  // Must precede closeIfOpen: the status returns to initial, so the swept drawing adds no closing
  // edge to the new one.
  if (outline.Sorted()) Reset();
  closeIfOpen();
  startX = x;
  startY = y;
  clipper.MoveTo(x, y);
  status = StatusMoveTo;
}

void RasterizerScanlineAA::LineTo(int x, int y) {
  clipper.LineTo(outline, x, y);
  status = StatusLineTo;
}

void RasterizerScanlineAA::MoveToD(double x, double y) {
  if (isNaN(x) || isNaN(y)) {
    // Reset clears voided_, so the flag is set after it.
    if (outline.Sorted()) Reset();
    voided_ = true;
    return;
  }
  MoveTo(IntConv::Upscale(x), IntConv::Upscale(y));
}

void RasterizerScanlineAA::LineToD(double x, double y) {
  if (isNaN(x) || isNaN(y)) {
    voided_ = true;
    return;
  }
  LineTo(IntConv::Upscale(x), IntConv::Upscale(y));
}

void RasterizerScanlineAA::ClosePolygon() {
  if (status == StatusLineTo || status == StatusMoveTo) {
    clipper.LineTo(outline, startX, startY);
    status = StatusClosed;
  }
}

void RasterizerScanlineAA::AddVertex(PathCommand cmd, double x, double y) {
  const PathCommand c = cmd & PathCmdMask;
  if (c == PathCmdMoveTo) {
    MoveToD(x, y);
  } else if (c >= PathCmdLineTo && c < PathCmdEndPoly) {
    LineToD(x, y);
  } else if (IsClose(cmd)) {
    ClosePolygon();
  }
}

bool RasterizerScanlineAA::RewindScanlines() {
  // The closing edge must be stored before the sort, which does nothing on an already sorted
  // outline.
  closeIfOpen();
  outline.SortCells(winY1_, winY2_);
  scanY = 0;
  if (voided_ || outline.Rows().empty()) return false;
  // Coverage lies only at cells and between them: an outline beside the
  // window has none inside it.
  return outline.MinX() <= winX2_ && outline.MaxX() >= winX1_;
}

// Without edges the minimum stays INT_MAX and the maximum INT_MIN, whatever the window.
int RasterizerScanlineAA::MinX() const { return std::max(outline.MinX(), winX1_); }
int RasterizerScanlineAA::MaxX() const { return std::min(outline.MaxX(), winX2_); }
int RasterizerScanlineAA::MinY() const { return std::max(outline.MinY(), winY1_); }
int RasterizerScanlineAA::MaxY() const { return std::min(outline.MaxY(), winY2_); }

}  // namespace quill
