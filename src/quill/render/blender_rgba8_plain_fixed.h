// The high-precision straight blender: source over a straight pixel in one
// exact fraction per channel instead of premultiply, lerp and divide.
#pragma once

#include <cstdint>

#include "quill/render/blender_capabilities.h"
#include "quill/simd/rgba8_arith.h"

namespace quill {

struct BlenderRGBA8PlainFixed : OrderRGBA {
  static void BlendPix(std::uint8_t* p, unsigned r, unsigned g, unsigned b, unsigned a,
                       unsigned cover) {
    if (a == 255 && cover == 255) {
      SetPlain(p, r, g, b, 255);
      return;
    }
    const int alpha = static_cast<int>(RGBA8Multiply(a, cover));
    if (alpha == 0) return;
    const int dA = p[IdxA];
    // 256·alpha + dA·(256 − alpha): never 0 once alpha ≥ 1.
    const int d = (alpha + dA) * 256 - alpha * dA;
    const auto channel = [&](unsigned c, int dc) {
      return static_cast<unsigned>(((static_cast<int>(c) * 256 - dc * dA) * alpha + dc * dA * 256) /
                                   d);
    };
    SetPlain(p, channel(r, p[IdxR]), channel(g, p[IdxG]), channel(b, p[IdxB]),
             static_cast<unsigned>(d >> 8));
  }
};

}  // namespace quill
