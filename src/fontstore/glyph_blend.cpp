#include "fontstore/glyph_blend.h"

#include <algorithm>

namespace fontstore {

namespace {

constexpr uint32_t kFull = 255 * 255;

// The straight-alpha over operator for one pixel, source alpha sa (not 0)
// in 1/65025, rounded to the nearest 8-bit value. Onto an opaque pixel, as
// the panel's background is, the formula reduces to a mix of the colours.
inline void blendPixel(uint8_t* p, Color c, uint32_t sa) {
  const uint32_t keep = kFull - sa;
  const uint32_t da = p[3];
  if (da == 255) {
    p[0] = static_cast<uint8_t>((c.R * sa + p[0] * keep + kFull / 2) / kFull);
    p[1] = static_cast<uint8_t>((c.G * sa + p[1] * keep + kFull / 2) / kFull);
    p[2] = static_cast<uint8_t>((c.B * sa + p[2] * keep + kFull / 2) / kFull);
    return;
  }
  // Alpha and colour sums in 1/(255 * 65025).
  const uint64_t a = uint64_t{sa} * 255 + uint64_t{da} * keep;
  const uint64_t s = uint64_t{sa} * 255, d = uint64_t{da} * keep;
  p[0] = static_cast<uint8_t>((c.R * s + p[0] * d + a / 2) / a);
  p[1] = static_cast<uint8_t>((c.G * s + p[1] * d + a / 2) / a);
  p[2] = static_cast<uint8_t>((c.B * s + p[2] * d + a / 2) / a);
  p[3] = static_cast<uint8_t>((a + kFull / 2) / kFull);
}

}  // namespace

void blendGlyph(const Surface& dst, int64_t x, int64_t y, const glyphImage& glyph, Color color) {
  const int64_t col0 = std::max<int64_t>(0, -x);
  const int64_t col1 = std::min<int64_t>(glyph.width, int64_t{dst.Width} - x);
  const int64_t row0 = std::max<int64_t>(0, -y);
  const int64_t row1 = std::min<int64_t>(glyph.rows, int64_t{dst.Height} - y);
  if (col0 >= col1 || row0 >= row1) return;
  for (int64_t r = row0; r < row1; ++r) {
    const uint8_t* cover = glyph.coverage.data() + r * glyph.width;
    uint8_t* line = dst.Pixels + (y + r) * int64_t{dst.Stride};
    for (int64_t k = col0; k < col1; ++k) {
      const uint32_t m = cover[k];
      if (m != 0) blendPixel(line + 4 * (x + k), color, uint32_t{color.A} * m);
    }
  }
}

}  // namespace fontstore
