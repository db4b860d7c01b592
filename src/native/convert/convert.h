// The pixel-format converter: RGBA frames into the server's pixel format,
// nearest-neighbour scaled to the destination size. Runs on the caller's
// thread; allocates nothing.
#pragma once

#include <cstdint>
#include <span>

#include "native/convert/visual.h"
#include "native/image.h"
#include "support/error.h"

namespace native {

// "pixfmt: unsupported pixel format": bits per pixel other than 8, 16, 24, 32.
const support::Error& ErrUnsupportedPixelFormat();
// "pixfmt: destination too small": short buffer or a wrong row range.
const support::Error& ErrDestinationTooSmall();
// "pixfmt: invalid source image": empty, or its rows do not fit its pixels.
const support::Error& ErrInvalidSource();

// Converts destination rows y0..y1-1 of a width x height frame (rows
// visual.Stride(width) bytes apart in dst) from `src`. Source alpha is
// ignored; padding bytes at the end of a row are left as they are.
support::Error Convert(const Visual& visual, const Image& src, int32_t width,
                       std::span<uint8_t> dst, int32_t height, int32_t y0, int32_t y1);

}  // namespace native
