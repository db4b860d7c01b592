// The two embedded fonts parsed by FreeType, once per process on the first
// call of any function here (never at library load), and kept until the
// library is unloaded. A parse failure aborts the process: the data is built
// in, so it cannot fail short of a broken build.
//
// Threads: every function takes one process-wide lock around FreeType, so
// faces on different threads may fill their caches at the same time. Only
// cache misses come here; drawing from a warm cache never does.
#pragma once

#include <cstdint>
#include <vector>

#include "fontstore/face.h"

namespace fontstore {

// A glyph's coverage bitmap (0 to 255 per pixel, rows top down) and where its
// top left pixel lies relative to the pen's pixel on the baseline.
struct glyphImage {
  int32_t left = 0;
  int32_t top = 0;  // rows above the baseline
  int32_t width = 0;
  int32_t rows = 0;
  std::vector<uint8_t> coverage;  // width * rows
};

struct glyphMetrics {
  uint32_t index = 0;        // 0: the font's missing-glyph box
  int32_t advanceUnits = 0;  // font units
};

int32_t unitsPerEm(Weight w);
glyphMetrics lookupGlyph(Weight w, char32_t c);
// The unhinted outline scaled by scale (26.6 pixels per em) and shifted right
// by shift (1/64 pixel), rendered with anti-aliasing.
glyphImage renderGlyph(Weight w, uint32_t index, int32_t scale, int32_t shift);

}  // namespace fontstore
