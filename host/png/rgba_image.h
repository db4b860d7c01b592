// An 8-bit RGBA image in memory order R, G, B, A, rows packed (stride is
// four times the width). Plain data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pngio {

struct RgbaImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;

  const uint8_t* at(int32_t x, int32_t y) const {
    return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
  }
  uint8_t* at(int32_t x, int32_t y) {
    return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
  }
  friend bool operator==(const RgbaImage&, const RgbaImage&) = default;
};

// How many pixels differ in colour (alpha is not compared); SIZE_MAX when
// the sizes differ.
inline size_t DifferingPixels(const RgbaImage& a, const RgbaImage& b) {
  if (a.width != b.width || a.height != b.height) return SIZE_MAX;
  size_t n = 0;
  for (size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4) {
    n += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] ||
         a.pixels[i + 2] != b.pixels[i + 2];
  }
  return n;
}

}  // namespace pngio
