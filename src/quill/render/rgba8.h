// A straight (not premultiplied) RGBA colour, 8 bits per channel, 255 full.
#pragma once

#include <cstdint>

namespace quill {

struct RGBA8 {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  std::uint8_t A = 0;
  friend bool operator==(const RGBA8&, const RGBA8&) = default;
};

}  // namespace quill
