// The row kernels as the pixel formats call them: length-checked entry
// points over RGBA8 rows (4 bytes per pixel, memory order R, G, B, A) that
// forward to the selected set (implementation.h).
//
// Any thread; no allocation, no lock. Each entry point cuts its work to what
// the arrays hold, so a short array never leads to an access outside it.
// The premultiply, de-premultiply, source-over and mask kernels are reached
// through currentImplementation().
#pragma once

#include <cstdint>
#include <span>

#include "quill/simd/implementation.h"

namespace quill {

// Writes (r, g, b, a) into min(count, dst.size() / 4) pixels, unblended.
void FillRGBA(std::span<std::uint8_t> dst, std::uint8_t r, std::uint8_t g, std::uint8_t b,
              std::uint8_t a, int count);

// Blends one colour over the row with one coverage byte per pixel (as many
// pixels as both arrays hold). premulSrc: (r, g, b) are premultiplied by a.
void BlendSolidHspanRGBA(std::span<std::uint8_t> dst, std::span<const std::uint8_t> covers,
                         std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                         bool premulSrc);

// Blends one colour at one coverage over count pixels.
void BlendHlineRGBA(std::span<std::uint8_t> dst, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    std::uint8_t a, std::uint8_t cover, int count, bool premulSrc);

// Blends srcColors (4 bytes per pixel) over count pixels; empty covers mean
// full coverage.
void BlendColorHspanRGBA(std::span<std::uint8_t> dst, std::span<const std::uint8_t> srcColors,
                         std::span<const std::uint8_t> covers, int count, bool premulSrc);

}  // namespace quill
