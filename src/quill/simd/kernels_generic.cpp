// The portable kernels: the reference every vector set must match byte for
// byte.
#include <algorithm>
#include <cstring>

#include "quill/simd/kernels.h"
#include "quill/simd/pixel_ops.h"

namespace quill::kernels {

// Writes one pixel, then copies the filled part onto the bytes after it, doubling it each time.
// For 5 pixels the filled size goes 4, 8, 16, 20.
void fillRGBAGeneric(u8* dst, u8 r, u8 g, u8 b, u8 a, int count) {
  if (count <= 0) return;
  storePixel(dst, r, g, b, a);
  const std::size_t total = static_cast<std::size_t>(count) * 4;
  std::size_t filled = 4;
  while (filled < total) {
    // Never more than is already filled, so source and destination do not overlap, as memcpy
    // requires.
    const std::size_t n = std::min(filled, total - filled);
    std::memcpy(dst + filled, dst, n);
    filled += n;
  }
}

void copyMask1U8Generic(u8* dst, const u8* src, int count) {
  // A negative count must stop here, since the cast to size_t would make it huge.
  if (count <= 0 || dst == src) return;
  std::memmove(dst, src, static_cast<std::size_t>(count));
}

void rgb24ToGrayU8Generic(u8* dst, const u8* src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = grayOf(src + 3 * i);
}

// Reads covers for every pixel, so it cannot be null here.
void blendSolidHspanRGBAGeneric(u8* dst, const u8* covers, int count, u8 r, u8 g, u8 b, u8 a,
                                bool premulSrc) {
  for (int i = 0; i < count; ++i) blendSolidPixel(dst + 4 * i, covers[i], r, g, b, a, premulSrc);
}

void blendHlineRGBAGeneric(u8* dst, u8 r, u8 g, u8 b, u8 a, u8 cover, int count, bool premulSrc) {
  // Cover is the same for the whole run, so it is folded into the colour once, before the loops.
  const unsigned alpha = RGBA8Multiply(cover, a);
  if (premulSrc) {
    unsigned sr = r, sg = g, sb = b, sa = a;
    if (cover != 255) {
      // A premultiplied colour carries its alpha in every channel, so coverage has to scale all
      // four.
      sr = RGBA8Multiply(r, cover);
      sg = RGBA8Multiply(g, cover);
      sb = RGBA8Multiply(b, cover);
      sa = alpha;
    }
    // Tests all four channels, not alpha alone: a colour with alpha 0 but a nonzero channel still
    // goes to the blend.
    if ((sr | sg | sb | sa) == 0) return;
    for (int i = 0; i < count; ++i) blendPremulPixel(dst + 4 * i, sr, sg, sb, sa);
    return;
  }
  if (alpha == 0) return;
  for (int i = 0; i < count; ++i) blendStraightPixel(dst + 4 * i, r, g, b, alpha);
}

void blendColorHspanRGBAGeneric(u8* dst, const u8* srcColors, const u8* covers, int count,
                                bool premulSrc) {
  for (int i = 0; i < count; ++i) {
    blendColorPixel(dst + 4 * i, srcColors + 4 * i, covers ? covers[i] : 255u, premulSrc);
  }
}

void premultiplyRGBAGeneric(u8* buf, int count) {
  for (int i = 0; i < count; ++i) {
    u8* p = buf + 4 * i;
    const unsigned a = p[3];
    // Full alpha leaves the colour bytes as they are; alpha 0 clears them. The alpha byte itself
    // is not changed.
    if (a == 255) continue;
    for (int k = 0; k < 3; ++k) p[k] = static_cast<u8>(a == 0 ? 0 : RGBA8Multiply(p[k], a));
  }
}

void demultiplyRGBAGeneric(u8* buf, int count) {
  for (int i = 0; i < count; ++i) {
    u8* p = buf + 4 * i;
    const unsigned a = p[3];
    if (a == 255) continue;
    for (int k = 0; k < 3; ++k) {
      const unsigned c = p[k];
      // Adding a / 2 rounds to nearest: c 50 with a 100 gives 12800 / 100 = 128. A channel at or
      // above its alpha becomes 255, which keeps the result within a byte.
      p[k] = static_cast<u8>(a == 0 ? 0 : c < a ? (c * 255 + a / 2) / a : 255);
    }
  }
}

void compSrcOverHspanRGBAGeneric(u8* dst, const u8* covers, u8 r, u8 g, u8 b, u8 a, int count) {
  if (a == 0 && !covers) return;
  for (int i = 0; i < count; ++i) {
    // Coverage scales only the alpha, as the colour is straight; without covers the alpha is used
    // as it is. A result of 0 leaves the pixel untouched.
    const unsigned c = covers ? (covers[i] == 0 ? 0 : RGBA8Multiply(covers[i], a)) : a;
    if (c == 0) continue;
    compSrcOverPixel(dst + 4 * i, r, g, b, c);
  }
}

}  // namespace quill::kernels
