// Pixel coordinates (double) to subpixel integers and back.
//
// Upscale rounds v·256 half away from zero, after clamping it to
// ±coordLimit: converting an out-of-range double to an integer is undefined,
// and the cell store clamps there anyway. NaN gives 0; the rasteriser never
// passes one (a NaN vertex voids its drawing).
#pragma once

#include "quill/raster/aa_constants.h"

namespace quill {

struct IntConv {
  static int Upscale(double v) {
    double s = v * PolySubpixelScale;
    if (!(s == s)) return 0;
    if (s > coordLimit) s = coordLimit;
    if (s < -coordLimit) s = -coordLimit;
    return s >= 0 ? static_cast<int>(s + 0.5) : static_cast<int>(s - 0.5);
  }
  static int Downscale(int v) { return v / PolySubpixelScale; }
};

}  // namespace quill
