// The panel's text: measuring in logical units (process-wide cache, shared
// by every panel and its hit tests) and drawing at a canvas's scale.
//
// Threads: textWidth may be called from any thread; its faces sit behind
// their own lock. A textFaces belongs to one canvas on the UI thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "fontstore/face.h"
#include "fontstore/face_cache.h"
#include "fontstore/surface.h"

namespace panelkit {

enum align : int { alignLeft = 0, alignCenter = 1, alignRight = 2 };

// The advance of s at size (logical units, unscaled), in logical units.
double textWidth(bool bold, std::string_view s, double size);

// A canvas's faces, by weight and logical size, made at size x scale pixels.
class textFaces {
 public:
  // A scale other than the current one empties the cache.
  void setScale(double scale);
  double scale() const { return scale_; }
  fontstore::Face& face(bool bold, double size);
  size_t count() const { return faces_.Size(); }

 private:
  double scale_ = 1;
  fontstore::FaceCache faces_;
};

// Draws s with its pen at logical x (aligned by the string's advance, then
// rounded to a whole pixel) on the baseline at logical y. img may be a part
// of the image whose top left pixel is (originX, originY): the glyphs land
// where they would on the whole image, cut to the part.
void drawText(const fontstore::Surface& img, textFaces& faces, bool bold, align al,
              fontstore::Color color, std::string_view s, double x, double y, double size,
              int32_t originX = 0, int32_t originY = 0);

}  // namespace panelkit
