// Straight colour over premultiplied-style pixels: each colour channel moves
// toward the source by the effective alpha. Reaches the vector kernels.
#pragma once

#include <cstdint>

#include "quill/render/blender_capabilities.h"
#include "quill/simd/rgba8_arith.h"

namespace quill {

struct BlenderRGBA8 : OrderRGBA {
  static constexpr bool PremulSrc = false;

  static void BlendPix(std::uint8_t* p, unsigned r, unsigned g, unsigned b, unsigned a,
                       unsigned cover) {
    const unsigned alpha = RGBA8Multiply(cover, a);
    if (alpha == 0) return;
    p[IdxR] = RGBA8Lerp(p[IdxR], r, alpha);
    p[IdxG] = RGBA8Lerp(p[IdxG], g, alpha);
    p[IdxB] = RGBA8Lerp(p[IdxB], b, alpha);
    p[IdxA] = RGBA8Prelerp(p[IdxA], alpha, alpha);
  }
};

}  // namespace quill
