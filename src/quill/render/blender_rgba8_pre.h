// A premultiplied source over premultiplied pixels. Reaches the vector
// kernels.
#pragma once

#include <cstdint>

#include "quill/render/blender_capabilities.h"
#include "quill/simd/rgba8_arith.h"

namespace quill {

// Weights all four source channels by coverage, then mixes each into the pixel using the same
// scaled alpha.
struct BlenderRGBA8Pre : OrderRGBA {
  static constexpr bool PremulSrc = true;

  static void BlendPix(std::uint8_t* p, unsigned r, unsigned g, unsigned b, unsigned a,
                       unsigned cover) {
    // Colour scales along with alpha so the source stays premultiplied.
    if (cover != 255) {
      r = RGBA8Multiply(r, cover);
      g = RGBA8Multiply(g, cover);
      b = RGBA8Multiply(b, cover);
      a = RGBA8Multiply(a, cover);
    }
    // Alpha alone does not decide: a source with alpha 0 but nonzero colour still goes on.
    if ((r | g | b | a) == 0) return;
    p[IdxR] = RGBA8Prelerp(p[IdxR], r, a);
    p[IdxG] = RGBA8Prelerp(p[IdxG], g, a);
    p[IdxB] = RGBA8Prelerp(p[IdxB], b, a);
    p[IdxA] = RGBA8Prelerp(p[IdxA], a, a);
  }
};

}  // namespace quill
