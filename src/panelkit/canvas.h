// The panel's drawing target: the frame's pixels with the vector drawing
// context bound to them and the text faces at the paint's scale. Every
// coordinate, radius and width the primitives take is in logical units and
// is multiplied by the scale here, so the panel looks the same at every
// content scale.
//
// Lifecycle: one per panel. target() starts each paint: the drawing context
// is made anew only when the image object changes (another Serial, buffer or
// size), and the faces are dropped when the scale changes, so a paint at an
// unchanged size and scale renders no glyph it rendered before.
//
// Threads: the host's UI thread (painting); textWidth may be called from
// any thread (text_faces.h).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "panelkit/text_faces.h"
#include "panelkit/theme.h"

namespace quill {
class Context;
}

namespace panelkit {

// The pixels a paint goes into: 8-bit RGBA, memory order R, G, B, A,
// straight alpha, rows Stride bytes apart. Serial names the allocation: it
// changes whenever the pixels are reallocated (editorkit::Image::Serial).
struct Pixels {
  std::span<uint8_t> Pix;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Stride = 0;
  uint64_t Serial = 0;
};

struct point {
  double x = 0, y = 0;
};

class canvas {
 public:
  canvas();
  ~canvas();
  canvas(const canvas&) = delete;
  canvas& operator=(const canvas&) = delete;

  void target(const Pixels& img, double scale);
  double scale() const { return faces_.scale(); }

  // Every pixel, without blending.
  void clear(Color c);
  void fill(Color c, double x, double y, double w, double h);
  void round(Color c, double x, double y, double w, double h, double r);
  // A rounded rectangle in border with a one-unit smaller one in ink inside.
  void box(Color ink, Color border, double x, double y, double w, double h, double r);
  void disc(Color c, double x, double y, double r);
  // An open polyline of the given stroke width.
  void line(std::span<const point> points, Color c, double width);
  // The arc of radius r from angle `from` to `to` (radians, y downward:
  // increasing angles turn clockwise), flattened to about one point per 1.5
  // units of its length.
  void arc(Color c, double cx, double cy, double r, double from, double to, double width);
  // s with its pen at x on the baseline y, aligned by its advance.
  void text(bool bold, align al, Color c, std::string_view s, double x, double y, double size);
  // As text, but only inside the rectangle from (x0, y0) to (x1, y1),
  // its edges rounded to whole pixels.
  void clippedText(double x0, double y0, double x1, double y1, bool bold, align al, Color c,
                   std::string_view s, double x, double y, double size);

  textFaces& faces() { return faces_; }
  // How many drawing contexts target() has made; for tests.
  uint64_t contextsMade() const { return contextsMade_; }

 private:
  std::unique_ptr<quill::Context> ctx_;
  Pixels img_;
  textFaces faces_;
  std::vector<point> arcPoints_;
  uint64_t contextsMade_ = 0;
};

}  // namespace panelkit
