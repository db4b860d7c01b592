// The server side's pixel format: what a frame is converted into before it
// goes out in PutImage requests.
#pragma once

#include <cstdint>

namespace native {

struct Visual {
  uint8_t Depth = 0;
  uint8_t BitsPerPixel = 0;
  // In bits; 0 means 32.
  uint8_t ScanlinePad = 0;
  // Server image byte order is most significant byte first.
  bool MSBFirst = false;
  uint32_t Red = 0;
  uint32_t Green = 0;
  uint32_t Blue = 0;

  // Bytes per row of `width` pixels, padded to ScanlinePad.
  int64_t Stride(int64_t width) const;
  // The bits outside the three channel masks on a depth-32 visual, else 0.
  uint32_t Opaque() const;
  // 32 bits per pixel, least significant byte first, 0xFF0000/0xFF00/0xFF.
  bool Fast() const;
};

}  // namespace native
