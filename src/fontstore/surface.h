// What the text reader draws on: an RGBA8 image owned by the caller, 4 bytes
// per pixel in memory order R, G, B, A with straight (not premultiplied)
// alpha, rows Stride bytes apart, and a colour in the same form.
#pragma once

#include <cstdint>

namespace fontstore {

struct Surface {
  uint8_t* Pixels = nullptr;  // row 0 first
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Stride = 0;  // at least 4 * Width; anything else draws nothing
};

struct Color {
  uint8_t R = 0, G = 0, B = 0, A = 255;

  bool operator==(const Color&) const = default;
};

}  // namespace fontstore
