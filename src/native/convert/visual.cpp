/*
 * Derives from a visual's fields the row size and layout facts by which Convert picks its path.
 */
#include "native/convert/visual.h"

namespace native {

int64_t Visual::Stride(int64_t width) const {
  const int64_t pad = ScanlinePad ? ScanlinePad : 32;
  const int64_t bits = width * BitsPerPixel;
  // Rounds up to whole pads: 3 pixels of 24 bits at pad 32 take 96 bits, 12 bytes.
  return pad * ((bits + pad - 1) / pad) / 8;
}

uint32_t Visual::Opaque() const { return Depth == 32 ? ~(Red | Green | Blue) : 0; }

bool Visual::Fast() const {
  return BitsPerPixel == 32 && !MSBFirst && Red == 0xFF0000 && Green == 0xFF00 && Blue == 0xFF;
}

}  // namespace native
