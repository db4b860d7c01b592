/*
 * Sets up a drawing context over an image: the constructor attaches the engine to the pixels, then
 * applies the context's own defaults, and the factories add a null check.
 */
#include "quill/facade/drawing_context.h"

namespace quill {

Context::Context(const Image& image, ContextOptions opts)
    : quill2d_(std::make_unique<Quill2D>()),
      image_(image),
      width_(image.Width()),
      height_(image.Height()) {
  // Before attaching: the attach builds the pixel format the flag chooses.
  quill2d_->SetHighPrecisionPlainBlend(opts.HighPrecisionPlainBlend);
  quill2d_->Attach(image_.Data(), image_.Width(), image_.Height(), image_.Stride());
  // Has to follow Attach, which resets colours and width and would leave the fill white.
  SetColor(Black);
  SetLineWidth(lineWidth_);
}

std::unique_ptr<Context> NewContextForImageWithOptions(const Image* img, ContextOptions opts) {
  if (!img) return nullptr;
  return std::make_unique<Context>(*img, opts);
}

std::unique_ptr<Context> NewContextForImage(const Image* img) {
  return NewContextForImageWithOptions(img, ContextOptions{});
}

}  // namespace quill
