/*
 * Checks that an image's rows, four bytes a pixel, fit its buffer.
 */
#include "native/image.h"

namespace native {

bool Image::Valid() const {
  if (Width <= 0 || Height <= 0 || Stride < 0 || static_cast<int64_t>(Stride) < int64_t{4} * Width)
    return false;
  // The last row needs no padding: 2 x 2 at stride 12 needs 12 + 8 = 20 bytes.
  const uint64_t need = static_cast<uint64_t>(Height - 1) * static_cast<uint64_t>(Stride) +
                        uint64_t{4} * static_cast<uint64_t>(Width);
  return Pix.data() != nullptr && Pix.size() >= need;
}

}  // namespace native
