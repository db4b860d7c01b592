// An 8-bit RGBA image in memory order R, G, B, A, rows packed (stride is
// four times the width). Plain data.
#pragma once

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

}  // namespace pngio
