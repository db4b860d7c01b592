// The drawing context: what the panel painter draws a frame through.
//
// Lifecycle: wrap the frame's bytes in an Image (image_record.h), make one context
// for it with NewContextForImage, and draw every frame through it: Clear,
// colours and width, shapes and stroked polylines. Make a new context when
// the target image changes; the old one is simply dropped. The context keeps
// its own copy of the image record; the pixel bytes stay the caller's and
// must outlive the context.
//
// A new context draws in black with line width 1, round caps and joins, and
// fills with the non-zero rule. The path persists between drawings until
// BeginPath, Clear or a shape replaces it; Stroke does not consume it.
//
// Creating a context allocates; drawing reuses the path storage, rasteriser
// and scanline, so once the largest frame has been drawn nothing allocates.
// One thread at a time (the host UI thread); no locks.
#pragma once

#include <memory>

#include "quill/facade/color.h"
#include "quill/facade/context_options.h"
#include "quill/facade/image_record.h"
#include "quill/facade/quill2d.h"

namespace quill {

class Context {
 public:
  Context(const Image& image, ContextOptions opts);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const Image& GetImage() const { return image_; }

  // Writes the colour into every pixel unblended (any alpha is stored as
  // is) and empties the path.
  void Clear(Color c) { quill2d_->ClearAll(c); }
  // Fill and stroke colour.
  void SetColor(Color c) {
    quill2d_->FillColor(c);
    quill2d_->LineColor(c);
  }
  void SetStrokeColor(Color c) { quill2d_->LineColor(c); }
  // Total width in pixels, half on each side of the path.
  void SetLineWidth(double w) { quill2d_->LineWidth(w); }

  void BeginPath() { quill2d_->ResetPath(); }
  void MoveTo(double x, double y) { quill2d_->MoveTo(x, y); }
  void LineTo(double x, double y) { quill2d_->LineTo(x, y); }
  // The path as a stroke in the stroke colour.
  void Stroke() { quill2d_->DrawPath(StrokeOnly); }

  // Each replaces the path by the shape and fills it in the fill colour.
  void FillRectangle(double x, double y, double w, double h) {
    quill2d_->FillRectangle(x, y, w, h);
  }
  void FillCircle(double cx, double cy, double r) { quill2d_->FillCircle(cx, cy, r); }
  void FillRoundedRectangle(double x, double y, double w, double h, double r) {
    quill2d_->FillRoundedRectangle(x, y, w, h, r);
  }

  Quill2D& Engine() { return *quill2d_; }

 private:
  std::unique_ptr<Quill2D> quill2d_;
  Image image_;
  int width_;
  int height_;
  double lineWidth_ = 1;
};

// Null for a null image.
std::unique_ptr<Context> NewContextForImageWithOptions(const Image* img, ContextOptions opts);
std::unique_ptr<Context> NewContextForImage(const Image* img);

}  // namespace quill
