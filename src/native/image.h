// A borrowed view of an 8-bit RGBA image (memory order R, G, B, A, straight
// alpha, rows Stride bytes apart) and a rectangle in its pixel coordinates.
// The caller keeps the pixels alive for the duration of the call it passes
// them to; nothing here copies them.
#pragma once

#include <cstdint>
#include <span>

namespace native {

struct Image {
  std::span<const uint8_t> Pix;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Stride = 0;

  // Positive size, rows at least 4 * Width bytes apart and Pix long enough
  // for every row.
  bool Valid() const;
  const uint8_t* Row(int32_t y) const { return Pix.data() + static_cast<size_t>(y) * Stride; }
};

// Half-open: columns X0..X1-1, rows Y0..Y1-1.
struct Rect {
  int32_t X0 = 0;
  int32_t Y0 = 0;
  int32_t X1 = 0;
  int32_t Y1 = 0;

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace native
