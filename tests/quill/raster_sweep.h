// Test helpers: sweep a rasteriser into plain rows, and trace polygons.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "quill/raster/rasterizer_scanline_aa.h"
#include "quill/raster/scanline_u8.h"

namespace quill::testing {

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

inline std::vector<SweptRow> sweep(RasterizerScanlineAA& ras) {
  std::vector<SweptRow> rows;
  if (!ras.RewindScanlines()) return rows;
  ScanlineU8 sl;
  sl.Reset(ras.MinX(), ras.MaxX());
  while (ras.SweepScanline(sl)) {
    SweptRow row{sl.Y(), {}};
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

using Point = std::pair<double, double>;

inline void addPolygon(RasterizerScanlineAA& ras, const std::vector<Point>& pts) {
  ras.MoveToD(pts[0].first, pts[0].second);
  for (std::size_t i = 1; i < pts.size(); ++i) ras.LineToD(pts[i].first, pts[i].second);
  ras.ClosePolygon();
}

inline std::vector<Point> rect(double x1, double y1, double x2, double y2) {
  return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
}

inline std::vector<Point> reversed(std::vector<Point> pts) { return {pts.rbegin(), pts.rend()}; }

}  // namespace quill::testing
