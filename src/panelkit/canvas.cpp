/*
 * Draws the panel's shapes and text into the pixels of the current paint. Shapes go through the
 * vector context, while text goes to drawText with a surface over the same buffer. Callers pass
 * logical units, which become pixels through the scale held in the faces. target() has to run
 * before any shape is drawn, because the shapes use the context unchecked.
 */
#include "panelkit/canvas.h"

#include <cmath>

#include "quill/facade/drawing_context.h"

namespace panelkit {

namespace {

quill::Color opaque(Color c) { return quill::Color{c.R, c.G, c.B, 255}; }

// v rounded to a whole pixel within 0..limit; NaN gives 0.
int32_t pixelIn(double v, int32_t limit) {
  if (!(v > 0)) return 0;
  if (v >= limit) return limit;
  return static_cast<int32_t>(std::round(v));
}

}  // namespace

canvas::canvas() = default;
canvas::~canvas() = default;

void canvas::target(const Pixels& img, double scale) {
  faces_.setScale(scale);
  // Compared with the previous image before img_ is overwritten. The scale is not part of the
  // test, since it lives in the faces and is applied to each coordinate.
  const bool same = ctx_ && img.Serial == img_.Serial && img.Pix.data() == img_.Pix.data() &&
                    img.Pix.size() == img_.Pix.size() && img.Width == img_.Width &&
                    img.Height == img_.Height && img.Stride == img_.Stride;
  img_ = img;
  if (same) return;
  const quill::Image image = quill::NewImage(img.Pix, img.Width, img.Height, img.Stride);
  ctx_ = quill::NewContextForImageWithOptions(&image, {});
  ++contextsMade_;
}

void canvas::clear(Color c) { ctx_->Clear(opaque(c)); }

void canvas::fill(Color c, double x, double y, double w, double h) {
  const double s = scale();
  ctx_->SetColor(opaque(c));
  ctx_->FillRectangle(x * s, y * s, w * s, h * s);
}

void canvas::round(Color c, double x, double y, double w, double h, double r) {
  const double s = scale();
  ctx_->SetColor(opaque(c));
  ctx_->FillRoundedRectangle(x * s, y * s, w * s, h * s, r * s);
}

void canvas::box(Color ink, Color border, double x, double y, double w, double h, double r) {
  round(border, x, y, w, h, r);
  // One unit in on each side takes 2 off the width and height; the radius shrinks by 1 so the
  // corners stay concentric.
  round(ink, x + 1, y + 1, w - 2, h - 2, r - 1);
}

void canvas::disc(Color c, double x, double y, double r) {
  const double s = scale();
  ctx_->SetColor(opaque(c));
  ctx_->FillCircle(x * s, y * s, r * s);
}

void canvas::line(std::span<const point> points, Color c, double width) {
  if (points.empty()) return;
  const double s = scale();
  quill::Context& ctx = *ctx_;
  ctx.SetStrokeColor(opaque(c));
  ctx.SetLineWidth(width * s);
  ctx.BeginPath();
  ctx.MoveTo(points[0].x * s, points[0].y * s);
  for (const point& p : points.subspan(1)) ctx.LineTo(p.x * s, p.y * s);
  ctx.Stroke();
}

void canvas::arc(Color c, double cx, double cy, double r, double from, double to, double width) {
  const double n = std::ceil(std::fabs(to - from) * r / 1.5);
  // NaN or an absurd radius would ask for an unbounded polyline.
  if (!(n >= 0 && n <= 1e6)) return;
  // Two points more than n segments need, so the last i is n + 2 and lands on `to`, and a zero
  // sweep still divides by 2. With r = 24 and a sweep of 3pi/2, n is 76 and 79 points are made.
  const int count = static_cast<int>(n) + 3;
  arcPoints_.clear();
  for (int i = 0; i < count; ++i) {
    const double a = from + i * (to - from) / (n + 2);
    arcPoints_.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  line(arcPoints_, c, width);
}

void canvas::text(bool bold, align al, Color c, std::string_view s, double x, double y,
                  double size) {
  const fontstore::Surface surface{img_.Pix.data(), img_.Width, img_.Height, img_.Stride};
  drawText(surface, faces_, bold, al, c, s, x, y, size);
}

void canvas::clippedText(double x0, double y0, double x1, double y1, bool bold, align al,
                         Color c, std::string_view s, double x, double y, double size) {
  const double sc = scale();
  const int32_t px0 = pixelIn(x0 * sc, img_.Width), px1 = pixelIn(x1 * sc, img_.Width);
  const int32_t py0 = pixelIn(y0 * sc, img_.Height), py1 = pixelIn(y1 * sc, img_.Height);
  if (px1 <= px0 || py1 <= py0 || img_.Pix.empty()) return;
  uint8_t* first = img_.Pix.data() + static_cast<size_t>(py0) * img_.Stride + size_t{4} * px0;
  const fontstore::Surface part{first, px1 - px0, py1 - py0, img_.Stride};
  // The part keeps the full image's stride so its rows line up. Its origin px0, py0 goes along
  // because x and y are still relative to the whole panel.
  drawText(part, faces_, bold, al, c, s, x, y, size, px0, py0);
}

}  // namespace panelkit
