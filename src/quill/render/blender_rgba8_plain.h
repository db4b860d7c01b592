// The main blender: straight colour over straight (not premultiplied)
// pixels. The destination is premultiplied, composited, and divided back.
#pragma once

#include <algorithm>
#include <cstdint>

#include "quill/render/blender_capabilities.h"
#include "quill/simd/rgba8_arith.h"

namespace quill {

struct BlenderRGBA8Plain : OrderRGBA {
  // Over an opaque pixel, BlendPix is RGBA8Lerp per colour channel at
  // mul(a, cover) and leaves alpha (LerpOpaqueQuad may stand in for it).
  static constexpr bool LerpsOverOpaque = true;

  static void BlendPix(std::uint8_t* p, unsigned r, unsigned g, unsigned b, unsigned a,
                       unsigned cover) {
    const unsigned alpha = RGBA8Multiply(a, cover);
    if (alpha == 0) return;
    const unsigned dA = p[IdxA];
    // An opaque destination (every editor frame) needs neither the
    // premultiply (mul(x, 255) = x) nor the division: same bytes, cheaper.
    if (dA == 255) {
      p[IdxR] = RGBA8Lerp(p[IdxR], r, alpha);
      p[IdxG] = RGBA8Lerp(p[IdxG], g, alpha);
      p[IdxB] = RGBA8Lerp(p[IdxB], b, alpha);
      return;
    }
    const unsigned nR = RGBA8Lerp(RGBA8Multiply(p[IdxR], dA), r, alpha);
    const unsigned nG = RGBA8Lerp(RGBA8Multiply(p[IdxG], dA), g, alpha);
    const unsigned nB = RGBA8Lerp(RGBA8Multiply(p[IdxB], dA), b, alpha);
    const unsigned nA = (alpha + dA - RGBA8Multiply(dA, alpha)) & 0xFF;
    if (nA == 255) {
      SetPlain(p, nR, nG, nB, nA);
    } else if (nA == 0) {
      SetPlain(p, 0, 0, 0, 0);
    } else {
      SetPlain(p, std::min(255u, nR * 255 / nA), std::min(255u, nG * 255 / nA),
               std::min(255u, nB * 255 / nA), nA);
    }
  }
};

}  // namespace quill
