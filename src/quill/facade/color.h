// A colour as the drawing facade takes it: straight (not premultiplied)
// alpha, 8 bits per channel, A = 255 opaque. Setters hand the four bytes to
// the engine unchanged.
#pragma once

#include <cstdint>

namespace quill {

struct Color {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  std::uint8_t A = 0;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Black{0, 0, 0, 255};
inline constexpr Color White{255, 255, 255, 255};

}  // namespace quill
