#include "quill/raster/scanline_u8.h"

#include <algorithm>

namespace quill {

void ScanlineU8::Reset(int minXIn, int maxX) {
  const std::int64_t len = std::max<std::int64_t>(0, std::int64_t{maxX} - minXIn + 2);
  if (covers.size() < static_cast<std::size_t>(len)) covers.resize(static_cast<std::size_t>(len));
  // The sweep starts a span only after a gap, so a row has at most half as
  // many spans as pixels; the cap keeps a huge range from reserving span
  // memory that the row's cells could never fill.
  const auto want = static_cast<std::size_t>(std::min<std::int64_t>(len / 2 + 2, 1024));
  if (spans.size() < want) spans.resize(want);
  lastX = kNoX;
  minX = minXIn;
  curSpan = 0;
}

void ScanlineU8::grow() { spans.resize(std::max<std::size_t>(16, spans.size() * 2)); }

}  // namespace quill
