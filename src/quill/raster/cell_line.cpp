// Edges to cells: every cell an edge crosses gets the edge piece's signed
// vertical extent (Cover) and its doubled trapezoid area (Area).
//
// The loops step from boundary to boundary with a running remainder; the
// position where an edge leaves boundary k is also floor(exact rational),
// which is how the window (SetWindow) skips straight to the first row or
// cell that can show.
#include <algorithm>
#include <cstdint>

#include "quill/raster/rasterizer_cells_aa.h"

namespace quill {

namespace {

// 16384 pixels: wider edges are split so that every product below stays
// within range.
constexpr std::int64_t kDxLimit = std::int64_t{16384} << PolySubpixelShift;

// Floor division and the remainder a stepping loop holds after that
// boundary: (n mod d) − d, in [−d, 0). d > 0.
std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
  const std::int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}
std::int64_t loopMod(std::int64_t n, std::int64_t d) {
  const std::int64_t m = n % d;
  return (m < 0 ? m + d : m) - d;
}

}  // namespace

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
  const int ey1 = y1 >> PolySubpixelShift;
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
  if ((ey1 < winT_ && ey2 < winT_) || (ey1 > winB_ && ey2 > winB_)) return;

  if (ey1 == ey2) {
    setCurrCell(ex1, ey1);
    renderHLine(ey1, x1, fy1, x2, fy2);
    return;
  }
  const bool down = y2 > y1;
  if (dx == 0) {
    verticalLine(ex1, (x1 - (ex1 << PolySubpixelShift)) << 1, ey1, fy1, ey2, fy2, down);
    return;
  }

  const std::int64_t dy = down ? std::int64_t{y2} - y1 : std::int64_t{y1} - y2;
  const int first = down ? PolySubpixelScale : 0;
  const int incr = down ? 1 : -1;
  // The edge leaves row ey1 + k·incr at x1 + floor((p + k·step) / dy).
  const std::int64_t p = (down ? PolySubpixelScale - fy1 : fy1) * dx;
  const std::int64_t step = PolySubpixelScale * dx;
  std::int64_t delta = floorDiv(p, dy);
  std::int64_t mod = p - delta * dy;
  int xFrom = x1 + static_cast<int>(delta);
  if (rowShows(ey1)) {
    setCurrCell(ex1, ey1);
    renderHLine(ey1, x1, fy1, xFrom, first);
  }
  int row = ey1 + incr;
  if (row != ey2) {
    const std::int64_t lift = floorDiv(step, dy);
    const std::int64_t rem = step - lift * dy;
    mod -= dy;
    const int target =
        down ? std::min(std::max(row, winT_), ey2) : std::max(std::min(row, winB_), ey2);
    if (target != row) {
      const std::int64_t n = p + (down ? target - ey1 - 1 : ey1 - target - 1) * step;
      xFrom = x1 + static_cast<int>(floorDiv(n, dy));
      mod = loopMod(n, dy);
      row = target;
    }
    while (row != ey2) {
      if (full() || !rowShows(row)) return;
      delta = lift;
      mod += rem;
      if (mod >= 0) {
        mod -= dy;
        ++delta;
      }
      const int xTo = xFrom + static_cast<int>(delta);
      setCurrCell(xFrom >> PolySubpixelShift, row);
      renderHLine(row, xFrom, PolySubpixelScale - first, xTo, first);
      xFrom = xTo;
      row += incr;
    }
  }
  if (rowShows(ey2)) {
    setCurrCell(xFrom >> PolySubpixelShift, ey2);
    renderHLine(ey2, xFrom, PolySubpixelScale - first, x2, fy2);
  }
}

// A vertical edge: one cell per row, every full row the same correction.
void RasterizerCellsAASimple::verticalLine(int ex, int twoFx, int ey1, int fy1, int ey2, int fy2,
                                           bool down) {
  const int first = down ? PolySubpixelScale : 0;
  if (rowShows(ey1)) {
    setCurrCell(ex, ey1);
    const int delta = first - fy1;
    addCover(delta, twoFx * delta);
  }
  const int delta = first + first - PolySubpixelScale;
  const int area = twoFx * delta;
  if (down) {
    for (int row = std::max(ey1 + 1, winT_), end = std::min(ey2 - 1, winB_); row <= end; ++row) {
      if (full()) return;
      setCurrCell(ex, row);
      addCover(delta, area);
    }
  } else {
    for (int row = std::min(ey1 - 1, winB_), end = std::max(ey2 + 1, winT_); row >= end; --row) {
      if (full()) return;
      setCurrCell(ex, row);
      addCover(delta, area);
    }
  }
  if (rowShows(ey2)) {
    setCurrCell(ex, ey2);
    const int last = fy2 - PolySubpixelScale + first;
    addCover(last, twoFx * last);
  }
}

// One edge piece inside row ey, from (x1, y1) to (x2, y2) with y1 and y2 the
// fractions 0..256 inside the row; the current cell is (x1 >> 8, ey).
inline void RasterizerCellsAASimple::renderHLine(int ey, int x1, int y1, int x2, int y2) {
  const int ex1 = x1 >> PolySubpixelShift;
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

  const bool right = x2 > x1;
  // Cells beside the window show only through their summed cover: left of
  // it as the winding of what lies right of them, right of it as the end of
  // the last span inside. Each run of them becomes one cell.
  if ((right ? ex1 > winR_ : ex2 > winR_) || (right ? ex2 < winL_ : ex1 < winL_)) {
    addCover(y2 - y1, 0);
    return;
  }

  const int first = right ? PolySubpixelScale : 0;
  const int incr = right ? 1 : -1;
  const int dx = right ? x2 - x1 : x1 - x2;
  const int dy = y2 - y1;
  // The piece leaves cell ex1 + j·incr at y1 + floor((head + 256·j)·dy / dx).
  const int head = right ? PolySubpixelScale - fx1 : fx1;
  int ex = ex1;
  int y = y1;
  int mod;
  if (right ? ex1 < winL_ : ex1 > winR_) {
    const int j = right ? winL_ - 1 - ex1 : ex1 - winR_ - 1;
    const std::int64_t n = (head + std::int64_t{PolySubpixelScale} * j) * dy;
    const int yb = y1 + static_cast<int>(floorDiv(n, dx));
    addCover(yb - y, 0);
    y = yb;
    ex = right ? winL_ : winR_;
    setCurrCell(ex, ey);
    mod = static_cast<int>(loopMod(n, dx));
  } else {
    const int p = head * dy;
    int delta = p / dx;
    int m = p % dx;
    if (m < 0) {
      --delta;
      m += dx;
    }
    addCover(delta, (fx1 + first) * delta);
    ex += incr;
    setCurrCell(ex, ey);
    y += delta;
    mod = m - dx;
  }

  if (ex != ex2) {
    const int step = PolySubpixelScale * dy;
    int lift = step / dx;
    int rem = step % dx;
    if (rem < 0) {
      --lift;
      rem += dx;
    }
    while (ex != ex2) {
      if (full()) return;
      if (right ? ex > winR_ : ex < winL_) {
        addCover(y2 - y, 0);
        return;
      }
      int delta = lift;
      mod += rem;
      if (mod >= 0) {
        mod -= dx;
        ++delta;
      }
      addCover(delta, PolySubpixelScale * delta);
      y += delta;
      ex += incr;
      setCurrCell(ex, ey);
    }
  }
  const int delta = y2 - y;
  addCover(delta, (fx2 + PolySubpixelScale - first) * delta);
}

}  // namespace quill
