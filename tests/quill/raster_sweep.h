// Test helpers: sweep a rasteriser into plain rows, and trace polygons.
#pragma once

#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

#include "quill/raster/rasterizer_scanline_aa.h"
#include "quill/raster/scanline_u8.h"

namespace quill::testing {

// Owns a copy of its covers, so it stays valid after the scanline it came from has been reused.
struct SweptSpan {
  int x;
  std::vector<std::uint8_t> covers;
  friend bool operator==(const SweptSpan&, const SweptSpan&) = default;
};

struct SweptRow {
  int y;
  std::vector<SweptSpan> spans;
  friend bool operator==(const SweptRow&, const SweptRow&) = default;
};

// GoogleTest finds these overloads by argument-dependent lookup and uses them in failure messages.
// The covers are widened to int because a stream would print a uint8_t as a character.
inline void PrintTo(const SweptSpan& s, std::ostream* os) {
  *os << "{x " << s.x << ":";
  for (std::uint8_t c : s.covers) *os << " " << int{c};
  *os << "}";
}

inline void PrintTo(const SweptRow& r, std::ostream* os) {
  *os << "{y " << r.y;
  for (const SweptSpan& s : r.spans) {
    *os << " ";
    PrintTo(s, os);
  }
  *os << "}";
}

// Returns no rows when RewindScanlines() reports nothing to sweep. Otherwise one scanline, sized
// to the outline's bounds, is refilled for each row.
inline std::vector<SweptRow> sweep(RasterizerScanlineAA& ras) {
  std::vector<SweptRow> rows;
  if (!ras.RewindScanlines()) return rows;
  ScanlineU8 sl;
  sl.Reset(ras.MinX(), ras.MaxX());
  while (ras.SweepScanline(sl)) {
    SweptRow row{sl.Y(), {}};
    // The covers are copied out here, before the next SweepScanline() call writes to the same
    // scanline.
    for (const Span& s : sl.Spans()) row.spans.push_back({s.X, {s.Covers, s.Covers + s.Len}});
    rows.push_back(std::move(row));
  }
  return rows;
}

// Coverage of pixel (x, y), 0 where no span covers it.
inline int coverageAt(const std::vector<SweptRow>& rows, int x, int y) {
  for (const SweptRow& row : rows) {
    if (row.y != y) continue;
    for (const SweptSpan& s : row.spans) {
      if (x >= s.x && x < s.x + static_cast<int>(s.covers.size())) return s.covers[x - s.x];
    }
  }
  return 0;
}

// Coverage of every pixel of [x0, x1] × [y0, y1], for tests that look at
// them all.
class CoverageGrid {
 public:
  // Stored row by row, with pixels that no span covers left at 0 and those outside the rectangle
  // dropped. For a grid from −1 to 25 the width is 27, so pixel (0, 0) is at index 1 × 27 + 1 =
  // 28.
  CoverageGrid(const std::vector<SweptRow>& rows, int x0, int y0, int x1, int y1)
      : x0_(x0), y0_(y0), w_(x1 - x0 + 1), h_(y1 - y0 + 1), v_(static_cast<std::size_t>(w_ * h_)) {
    for (const SweptRow& row : rows) {
      for (const SweptSpan& s : row.spans) {
        for (std::size_t i = 0; i < s.covers.size(); ++i) {
          const int x = s.x + static_cast<int>(i);
          if (x >= x0 && x <= x1 && row.y >= y0 && row.y <= y1) {
            v_[static_cast<std::size_t>((row.y - y0) * w_ + x - x0)] = s.covers[i];
          }
        }
      }
    }
  }
  // Does no range check: (x, y) must lie within the rectangle given to the constructor.
  int at(int x, int y) const { return v_[static_cast<std::size_t>((y - y0_) * w_ + x - x0_)]; }

 private:
  // w_ and h_ must stay declared before v_, because members are initialised in this order and the
  // size of v_ is computed from them.
  int x0_, y0_, w_, h_;
  std::vector<int> v_;
};

using Point = std::pair<double, double>;

// Needs at least one point. The polygon is closed explicitly, so the result does not depend on
// autoClose.
inline void addPolygon(RasterizerScanlineAA& ras, const std::vector<Point>& pts) {
  ras.MoveToD(pts[0].first, pts[0].second);
  for (std::size_t i = 1; i < pts.size(); ++i) ras.LineToD(pts[i].first, pts[i].second);
  ras.ClosePolygon();
}

// Starts at (x1, y1) and goes along the y1 side first. Tests that combine contours rely on all
// rectangles with ordered corners winding the same way, and on `reversed` to turn one round.
inline std::vector<Point> rect(double x1, double y1, double x2, double y2) {
  return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
}

inline std::vector<Point> reversed(std::vector<Point> pts) { return {pts.rbegin(), pts.rend()}; }

}  // namespace quill::testing
