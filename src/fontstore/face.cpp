/*
 * Turns UTF-8 text into advances and blended glyph images. Advance and Draw both decode one
 * character at a time and take its metrics from lookup, so the pen moves by exactly the measured
 * width. Draw also asks image for the bitmap at the pen's phase. Both caches fill on demand, so
 * even measuring modifies the face.
 */
#include "fontstore/face.h"

#include <cmath>

#include "fontstore/glyph_blend.h"
#include "fontstore/parsed_fonts.h"
#include "support/utf8.h"

namespace fontstore {

namespace {

// units * scale / unitsPerEm, halves away from zero.
int32_t scaledAdvance(int32_t units, int32_t scale, int32_t unitsPerEm) {
  const int64_t n = int64_t{units} * scale;
  const int64_t half = unitsPerEm / 2;
  // Integer division drops the fraction, so a negative product is negated first: -3 over 2 gives
  // -((3 + 1) / 2) = -2, where adding half directly would give -1.
  return static_cast<int32_t>(n >= 0 ? (n + half) / unitsPerEm : -((-n + half) / unitsPerEm));
}

}  // namespace

int32_t Face::ScaleOf(double pixels) {
  // Written as a negation so that NaN, which fails every ordered comparison, also gives 0.
  if (!(pixels > 0)) return 0;
  if (pixels > kMaxPixels) pixels = kMaxPixels;
  return static_cast<int32_t>(std::floor(pixels * 64 + 0.5));
}

Face::Face(Weight weight, double pixels)
    : weight_(weight), scale_(ScaleOf(pixels)), unitsPerEm_(unitsPerEm(weight)) {}

Face::~Face() = default;

const Face::charInfo& Face::lookup(char32_t c) {
  charInfo& info = c < latin_.size() ? latin_[c] : others_[c];
  if (!info.known) {
    const glyphMetrics m = lookupGlyph(weight_, c);
    info.glyph = m.index;
    info.advance = scaledAdvance(m.advanceUnits, scale_, unitsPerEm_);
    info.known = true;
  }
  return info;
}

const glyphImage& Face::image(uint32_t glyph, int phase) {
  if (glyph >= slots_.size()) {
    std::array<int32_t, kPhases> none;
    none.fill(-1);
    slots_.resize(glyph + 1, none);
  }
  int32_t& slot = slots_[glyph][phase];
  if (slot < 0) {
    images_.push_back(
        std::make_unique<glyphImage>(renderGlyph(weight_, glyph, scale_, phase * (64 / kPhases))));
    slot = static_cast<int32_t>(images_.size() - 1);
    ++rendered_;
  }
  // The images sit behind unique_ptr, so this reference stays valid when images_ grows later.
  return *images_[slot];
}

int64_t Face::Advance(std::string_view text) {
  int64_t sum = 0;
  for (size_t i = 0; i < text.size();) sum += lookup(support::decodeUTF8(text, i)).advance;
  return sum;
}

void Face::Draw(const Surface& dst, int32_t penX, int32_t baselineY, std::string_view text,
                Color color) {
  if (scale_ == 0 || color.A == 0 || !dst.Pixels || dst.Width <= 0 || dst.Height <= 0 ||
      dst.Stride < 4 * dst.Width) {
    return;
  }
  const int64_t row = (int64_t{baselineY} + 32) >> 6;
  int64_t pen = penX;
  for (size_t i = 0; i < text.size();) {
    const charInfo& info = lookup(support::decodeUTF8(text, i));
    // The pen's fraction to the nearest quarter pixel; a full quarter-four
    // carries into the next whole pixel.
    const int64_t quarters = ((pen & 63) + 8) >> 4;
    // With the pen at 60, quarters is (60 + 8) >> 4 = 4: the column becomes 0 + 1 and the phase
    // wraps to 0.
    const int64_t column = (pen >> 6) + (quarters >> 2);
    const glyphImage& img = image(info.glyph, static_cast<int>(quarters & (kPhases - 1)));
    blendGlyph(dst, column + img.left, row - img.top, img, color);
    pen += info.advance;
  }
}

}  // namespace fontstore
