// Exact 8-bit colour arithmetic shared by the kernels and the blenders.
//
// mul rounds a·b/255 to nearest for every pair of bytes (mul(a, 255) = a);
// lerp moves p toward q by α/255, rounded so that lerp(p, q, 255) = q and
// lerp(p, q, 0) = p; prelerp is the premultiplied form p + q − mul(p, α).
// Pure functions: any thread, no allocation.
#pragma once

#include <cstdint>

namespace quill {

constexpr unsigned RGBA8Multiply(unsigned a, unsigned b) {
  const unsigned t = a * b + 128;
  return ((t >> 8) + t) >> 8;
}

constexpr unsigned RGBA8MultCover(unsigned a, unsigned cover) { return RGBA8Multiply(a, cover); }

constexpr std::uint8_t RGBA8Lerp(unsigned p, unsigned q, unsigned alpha) {
  const int t =
      (static_cast<int>(q) - static_cast<int>(p)) * static_cast<int>(alpha) + 128 - (p > q ? 1 : 0);
  return static_cast<std::uint8_t>(static_cast<int>(p) + (((t >> 8) + t) >> 8));
}

constexpr std::uint8_t RGBA8Prelerp(unsigned p, unsigned q, unsigned alpha) {
  return static_cast<std::uint8_t>(p + q - RGBA8Multiply(p, alpha));
}

}  // namespace quill
