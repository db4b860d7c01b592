// Edges to cells: every cell an edge crosses gets the edge piece's signed
// vertical extent (Cover) and its doubled trapezoid area (Area).
#include <algorithm>
#include <cstdint>

#include "quill/raster/rasterizer_cells_aa.h"

namespace quill {

namespace {

// 16384 pixels: wider edges are split so that every product below stays
// within range.
constexpr std::int64_t kDxLimit = std::int64_t{16384} << PolySubpixelShift;

int clampCoord(int v) { return v < -coordLimit ? -coordLimit : v; }

}  // namespace

void RasterizerCellsAASimple::Line(int x1, int y1, int x2, int y2) {
  lineClamped(clampCoord(x1), clampCoord(y1), clampCoord(x2), clampCoord(y2));
}

void RasterizerCellsAASimple::lineClamped(int x1, int y1, int x2, int y2) {
  const std::int64_t dx = std::int64_t{x2} - x1;
  if (dx >= kDxLimit || dx <= -kDxLimit) {
    const int cx = static_cast<int>((std::int64_t{x1} + x2) >> 1);
    const int cy = static_cast<int>((std::int64_t{y1} + y2) >> 1);
    lineClamped(x1, y1, cx, cy);
    lineClamped(cx, cy, x2, y2);
    return;
  }

  const int ex1 = x1 >> PolySubpixelShift;
  const int ex2 = x2 >> PolySubpixelShift;
  int ey1 = y1 >> PolySubpixelShift;
  const int ey2 = y2 >> PolySubpixelShift;
  const int fy1 = y1 & PolySubpixelMask;
  const int fy2 = y2 & PolySubpixelMask;
  minX = std::min({minX, ex1, ex2});
  maxX = std::max({maxX, ex1, ex2});
  minY = std::min({minY, ey1, ey2});
  maxY = std::max({maxY, ey1, ey2});
  // Every further cell would be dropped: the bounding box was all that was
  // left to do.
  if (full()) return;

  setCurrCell(ex1, ey1);
  if (ey1 == ey2) {
    renderHLine(ey1, x1, fy1, x2, fy2);
    return;
  }

  std::int64_t dy = std::int64_t{y2} - y1;
  int first = PolySubpixelScale;
  int incr = 1;
  if (dx == 0) {
    const int ex = x1 >> PolySubpixelShift;
    const int twoFx = (x1 - (ex << PolySubpixelShift)) << 1;
    if (dy < 0) {
      first = 0;
      incr = -1;
    }
    int delta = first - fy1;
    addCover(delta, twoFx * delta);
    ey1 += incr;
    setCurrCell(ex, ey1);
    delta = first + first - PolySubpixelScale;
    const int area = twoFx * delta;
    while (ey1 != ey2) {
      if (full()) return;
      currCell.Cover = delta;
      currCell.Area = area;
      ey1 += incr;
      setCurrCell(ex, ey1);
    }
    delta = fy2 - PolySubpixelScale + first;
    addCover(delta, twoFx * delta);
    return;
  }

  std::int64_t p = (PolySubpixelScale - fy1) * dx;
  if (dy < 0) {
    p = fy1 * dx;
    first = 0;
    incr = -1;
    dy = -dy;
  }
  std::int64_t delta = p / dy;
  std::int64_t mod = p % dy;
  if (mod < 0) {
    --delta;
    mod += dy;
  }
  int xFrom = x1 + static_cast<int>(delta);
  renderHLine(ey1, x1, fy1, xFrom, first);
  ey1 += incr;
  setCurrCell(xFrom >> PolySubpixelShift, ey1);

  if (ey1 != ey2) {
    p = std::int64_t{PolySubpixelScale} * dx;
    std::int64_t lift = p / dy;
    std::int64_t rem = p % dy;
    if (rem < 0) {
      --lift;
      rem += dy;
    }
    mod -= dy;
    while (ey1 != ey2) {
      if (full()) return;
      delta = lift;
      mod += rem;
      if (mod >= 0) {
        mod -= dy;
        ++delta;
      }
      const int xTo = xFrom + static_cast<int>(delta);
      renderHLine(ey1, xFrom, PolySubpixelScale - first, xTo, first);
      xFrom = xTo;
      ey1 += incr;
      setCurrCell(xFrom >> PolySubpixelShift, ey1);
    }
  }
  renderHLine(ey1, xFrom, PolySubpixelScale - first, x2, fy2);
}

// One edge piece inside row ey, from (x1, y1) to (x2, y2) with y1 and y2 the
// fractions 0..256 inside the row; the current cell is (x1 >> 8, ey).
void RasterizerCellsAASimple::renderHLine(int ey, int x1, int y1, int x2, int y2) {
  int ex1 = x1 >> PolySubpixelShift;
  const int ex2 = x2 >> PolySubpixelShift;
  const int fx1 = x1 & PolySubpixelMask;
  const int fx2 = x2 & PolySubpixelMask;

  if (y1 == y2) {
    setCurrCell(ex2, ey);
    return;
  }
  if (ex1 == ex2) {
    const int delta = y2 - y1;
    addCover(delta, (fx1 + fx2) * delta);
    return;
  }

  int p = (PolySubpixelScale - fx1) * (y2 - y1);
  int first = PolySubpixelScale;
  int incr = 1;
  int dx = x2 - x1;
  if (dx < 0) {
    p = fx1 * (y2 - y1);
    first = 0;
    incr = -1;
    dx = -dx;
  }
  int delta = p / dx;
  int mod = p % dx;
  if (mod < 0) {
    --delta;
    mod += dx;
  }
  addCover(delta, (fx1 + first) * delta);
  ex1 += incr;
  setCurrCell(ex1, ey);
  y1 += delta;

  if (ex1 != ex2) {
    p = PolySubpixelScale * (y2 - y1 + delta);
    int lift = p / dx;
    int rem = p % dx;
    if (rem < 0) {
      --lift;
      rem += dx;
    }
    mod -= dx;
    while (ex1 != ex2) {
      if (full()) return;
      delta = lift;
      mod += rem;
      if (mod >= 0) {
        mod -= dx;
        ++delta;
      }
      addCover(delta, PolySubpixelScale * delta);
      y1 += delta;
      ex1 += incr;
      setCurrCell(ex1, ey);
    }
  }
  delta = y2 - y1;
  addCover(delta, (fx2 + PolySubpixelScale - first) * delta);
}

}  // namespace quill
