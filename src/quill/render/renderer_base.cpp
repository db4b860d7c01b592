/*
 * Cuts each drawing call to the clip box and hands what is left to the pixel format. Line and span
 * calls first test the coordinate that stays fixed, then clipEnds or clipRun trims the one that
 * runs; single pixels take one inbox test. Cover and colour arrays advance by the skip that
 * clipRun reports, so each remaining pixel keeps its own entry. ClipBox replaces the box that
 * later calls are cut to.
 */
#include "quill/render/renderer_base.h"

#include <algorithm>
#include <utility>

namespace quill {

// The starting box is stored without ClipBox's size test, so a buffer one pixel wide or high can
// still be drawn on.
RendererBase::RendererBase(PixelFormat& pf)
    : pixfmt(&pf), clipBox{0, 0, pf.Width() - 1, pf.Height() - 1} {}

bool RendererBase::ClipBox(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  // Clamping relies on the ordered corners. A box wholly outside comes out reversed, such as x
  // 120..150 at width 100 becoming 120..99, and is refused below.
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, Width() - 1);
  y2 = std::min(y2, Height() - 1);
  if (x1 < x2 && y1 < y2) {
    clipBox = {x1, y1, x2, y2};
    return true;
  }
  clipBox = {1, 1, 0, 0};
  return false;
}

// With pos −3, len 10 and range 0..4, skip is 3 and the run becomes pos 0, len 5. On false, pos
// and len keep their old values.
bool RendererBase::clipRun(int& pos, int& len, int lo, int hi, int& skip) {
  skip = 0;
  // 64 bits, because pos + len can exceed int.
  std::int64_t p = pos, n = len;
  if (p < lo) {
    skip = static_cast<int>(std::min<std::int64_t>(lo - p, len));
    n -= lo - p;
    p = lo;
  }
  if (n <= 0) return false;
  if (p + n > hi) n = std::int64_t{hi} - p + 1;
  if (n <= 0) return false;
  pos = static_cast<int>(p);
  len = static_cast<int>(n);
  return true;
}

// Callers test the other coordinate first, and no value passes that test against the refused box
// 1..0.
bool RendererBase::clipEnds(int& a, int& b, int lo, int hi) {
  if (a > b) std::swap(a, b);
  if (a > hi || b < lo) return false;
  a = std::max(a, lo);
  b = std::min(b, hi);
  return true;
}

void RendererBase::Clear(const RGBA8& c) {
  const int w = Width(), h = Height();
  // The end x is w, one past the last column; clipEnds brings it back to the box edge.
  for (int y = 0; y < h; ++y) CopyHline(0, y, w, c);
}

void RendererBase::CopyPixel(int x, int y, const RGBA8& c) {
  if (inbox(x, y)) pixfmt->CopyPixel(x, y, c);
}

void RendererBase::BlendPixel(int x, int y, const RGBA8& c, std::uint8_t cover) {
  if (inbox(x, y)) pixfmt->BlendPixel(x, y, c, cover);
}

RGBA8 RendererBase::Pixel(int x, int y) const {
  return inbox(x, y) ? pixfmt->Pixel(x, y) : RGBA8{};
}

void RendererBase::CopyHline(int x1, int y, int x2, const RGBA8& c) {
  if (y < clipBox.Y1 || y > clipBox.Y2 || !clipEnds(x1, x2, clipBox.X1, clipBox.X2)) return;
  // Both ends are inclusive, hence the + 1: ends 3 and 5 make 3 pixels.
  pixfmt->CopyHline(x1, y, x2 - x1 + 1, c);
}

void RendererBase::CopyVline(int x, int y1, int y2, const RGBA8& c) {
  if (x < clipBox.X1 || x > clipBox.X2 || !clipEnds(y1, y2, clipBox.Y1, clipBox.Y2)) return;
  pixfmt->CopyVline(x, y1, y2 - y1 + 1, c);
}

void RendererBase::BlendHline(int x1, int y, int x2, const RGBA8& c, std::uint8_t cover) {
  if (y < clipBox.Y1 || y > clipBox.Y2 || !clipEnds(x1, x2, clipBox.X1, clipBox.X2)) return;
  pixfmt->BlendHline(x1, y, x2 - x1 + 1, c, cover);
}

void RendererBase::BlendVline(int x, int y1, int y2, const RGBA8& c, std::uint8_t cover) {
  if (x < clipBox.X1 || x > clipBox.X2 || !clipEnds(y1, y2, clipBox.Y1, clipBox.Y2)) return;
  pixfmt->BlendVline(x, y1, y2 - y1 + 1, c, cover);
}

void RendererBase::BlendSolidHspan(int x, int y, int len, const RGBA8& c,
                                   const std::uint8_t* covers) {
  int skip;
  if (y < clipBox.Y1 || y > clipBox.Y2 || !clipRun(x, len, clipBox.X1, clipBox.X2, skip)) return;
  // A null covers must stay null; adding skip would turn it into a bad non-null pointer.
  pixfmt->BlendSolidHspan(x, y, len, c, covers ? covers + skip : nullptr);
}

void RendererBase::BlendSolidVspan(int x, int y, int len, const RGBA8& c,
                                   const std::uint8_t* covers) {
  int skip;
  if (x < clipBox.X1 || x > clipBox.X2 || !clipRun(y, len, clipBox.Y1, clipBox.Y2, skip)) return;
  pixfmt->BlendSolidVspan(x, y, len, c, covers ? covers + skip : nullptr);
}

void RendererBase::BlendColorHspan(int x, int y, int len, const RGBA8* colors, std::uint8_t cover,
                                   const std::uint8_t* covers) {
  int skip;
  if (y < clipBox.Y1 || y > clipBox.Y2 || !clipRun(x, len, clipBox.X1, clipBox.X2, skip)) return;
  // Unlike covers, colors is advanced without a null test, so it must point to an array.
  pixfmt->BlendColorHspan(x, y, len, colors + skip, cover, covers ? covers + skip : nullptr);
}

void RendererBase::BlendColorVspan(int x, int y, int len, const RGBA8* colors, std::uint8_t cover,
                                   const std::uint8_t* covers) {
  int skip;
  if (x < clipBox.X1 || x > clipBox.X2 || !clipRun(y, len, clipBox.Y1, clipBox.Y2, skip)) return;
  pixfmt->BlendColorVspan(x, y, len, colors + skip, cover, covers ? covers + skip : nullptr);
}

void RendererBase::CopyColorHspan(int x, int y, int len, const RGBA8* colors) {
  int skip;
  if (y < clipBox.Y1 || y > clipBox.Y2 || !clipRun(x, len, clipBox.X1, clipBox.X2, skip)) return;
  pixfmt->CopyColorHspan(x, y, len, colors + skip);
}

void RendererBase::CopyColorVspan(int x, int y, int len, const RGBA8* colors) {
  int skip;
  if (x < clipBox.X1 || x > clipBox.X2 || !clipRun(y, len, clipBox.Y1, clipBox.Y2, skip)) return;
  // Here skip counts rows, so colors[skip] belongs to the first row drawn.
  pixfmt->CopyColorVspan(x, y, len, colors + skip);
}

}  // namespace quill
