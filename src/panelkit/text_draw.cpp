/*
 * Draws one line of text given in logical units. drawText scales the position to 26.6 fixed-point
 * pixels, shifts it for alignment, snaps it to a whole pixel and only then subtracts the image
 * origin. Faces are fetched by scaled size, so setScale empties their cache when the scale
 * changes.
 */
#include <cmath>

#include "panelkit/text_faces.h"

namespace panelkit {

namespace {

// Halves away from zero; far outside any image (or NaN) gives false.
bool roundToInt(double v, int64_t& out) {
  if (!(std::fabs(v) < 1e15)) return false;
  out = static_cast<int64_t>(std::round(v));
  return true;
}

}  // namespace

void textFaces::setScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  faces_.Clear();
}

fontstore::Face& textFaces::face(bool bold, double size) {
  return faces_.Get(bold ? fontstore::Weight::Bold : fontstore::Weight::Regular, size * scale_);
}

void drawText(const fontstore::Surface& img, textFaces& faces, bool bold, align al,
              fontstore::Color color, std::string_view s, double x, double y, double size,
              int32_t originX, int32_t originY) {
  fontstore::Face& face = faces.face(bold, size);
  int64_t pen = 0, baseline = 0;
  if (!roundToInt(x * faces.scale() * 64, pen) || !roundToInt(y * faces.scale(), baseline)) return;
  const int64_t w = face.Advance(s);
  if (al == alignCenter) pen -= w / 2;
  if (al == alignRight) pen -= w;
  // Rounds to the nearest whole pixel: 100 becomes 132, then 128, which is 2 pixels.
  pen = (pen + 32) & ~int64_t{63};
  pen -= int64_t{originX} * 64;
  baseline -= originY;
  // Beyond the 26.6 range nothing can land on an image.
  constexpr int64_t kLimit = int64_t{1} << 30;
  // The baseline is still in whole pixels, hence the smaller limit; times 64 it fits 32 bits.
  if (pen < -kLimit || pen > kLimit || baseline < -(kLimit >> 6) || baseline > (kLimit >> 6)) {
    return;
  }
  face.Draw(img, static_cast<int32_t>(pen), static_cast<int32_t>(baseline * 64), s, color);
}

}  // namespace panelkit
