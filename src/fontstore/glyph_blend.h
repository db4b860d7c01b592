// Source-over blending of one glyph's coverage in a uniform colour onto a
// straight-alpha RGBA8 surface. Internal to the text reader.
#pragma once

#include <cstdint>

#include "fontstore/parsed_fonts.h"
#include "fontstore/surface.h"

namespace fontstore {

// The glyph's top left coverage pixel lands on (x, y); pixels outside the
// surface are skipped. The surface is assumed valid (Face::Draw checks it).
void blendGlyph(const Surface& dst, int64_t x, int64_t y, const glyphImage& glyph, Color color);

}  // namespace fontstore
