// One-pixel steps of the portable kernels; the vector kernels finish their
// rows with them, so a tail pixel is computed exactly as the generic set
// would.
#pragma once

#include <cstdint>

#include "quill/simd/rgba8_arith.h"

namespace quill::kernels {

inline void storePixel(std::uint8_t* p, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                       std::uint8_t a) {
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

// Straight source at effective alpha `alpha` (already mul(cover, a)).
inline void blendStraightPixel(std::uint8_t* p, unsigned r, unsigned g, unsigned b,
                               unsigned alpha) {
  p[0] = RGBA8Lerp(p[0], r, alpha);
  p[1] = RGBA8Lerp(p[1], g, alpha);
  p[2] = RGBA8Lerp(p[2], b, alpha);
  p[3] = static_cast<std::uint8_t>(alpha + p[3] - RGBA8Multiply(p[3], alpha));
}

// Premultiplied source (r, g, b) at alpha `alpha`; bytes wrap like the
// portable arithmetic when the source is not a valid premultiplied colour.
inline void blendPremulPixel(std::uint8_t* p, unsigned r, unsigned g, unsigned b, unsigned alpha) {
  p[0] = static_cast<std::uint8_t>(r + p[0] - RGBA8Multiply(p[0], alpha));
  p[1] = static_cast<std::uint8_t>(g + p[1] - RGBA8Multiply(p[1], alpha));
  p[2] = static_cast<std::uint8_t>(b + p[2] - RGBA8Multiply(p[2], alpha));
  p[3] = static_cast<std::uint8_t>(alpha + p[3] - RGBA8Multiply(p[3], alpha));
}

// Portable blendSolidHspanRGBA for one pixel at cover c.
inline void blendSolidPixel(std::uint8_t* p, unsigned c, std::uint8_t r, std::uint8_t g,
                            std::uint8_t b, std::uint8_t a, bool premulSrc) {
  if (c == 0 || (a == 0 && !premulSrc)) return;
  if (a == 255 && c == 255) {
    storePixel(p, r, g, b, 255);
    return;
  }
  const unsigned alpha = RGBA8Multiply(c, a);
  if (premulSrc) {
    unsigned sr = r, sg = g, sb = b;
    if (c != 255) {
      sr = RGBA8Multiply(r, c);
      sg = RGBA8Multiply(g, c);
      sb = RGBA8Multiply(b, c);
    }
    if ((sr | sg | sb | alpha) == 0) return;
    blendPremulPixel(p, sr, sg, sb, alpha);
    return;
  }
  if (alpha == 0) return;
  blendStraightPixel(p, r, g, b, alpha);
}

// Portable blendColorHspanRGBA for one pixel.
inline void blendColorPixel(std::uint8_t* p, const std::uint8_t* s, unsigned c, bool premulSrc) {
  if (s[3] == 0 || c == 0) return;
  const unsigned alpha = RGBA8Multiply(s[3], c);
  if (premulSrc) {
    const unsigned sr = RGBA8Multiply(s[0], c);
    const unsigned sg = RGBA8Multiply(s[1], c);
    const unsigned sb = RGBA8Multiply(s[2], c);
    if ((sr | sg | sb | alpha) == 0) return;
    blendPremulPixel(p, sr, sg, sb, alpha);
    return;
  }
  if (alpha == 0) return;
  blendStraightPixel(p, s[0], s[1], s[2], alpha);
}

// Portable compSrcOverHspanRGBA for one pixel at effective alpha c.
inline void compSrcOverPixel(std::uint8_t* p, unsigned r, unsigned g, unsigned b, unsigned c) {
  blendPremulPixel(p, RGBA8Multiply(r, c), RGBA8Multiply(g, c), RGBA8Multiply(b, c), c);
}

inline std::uint8_t grayOf(const std::uint8_t* rgb) {
  return static_cast<std::uint8_t>((77u * rgb[0] + 150u * rgb[1] + 29u * rgb[2]) >> 8);
}

}  // namespace quill::kernels
