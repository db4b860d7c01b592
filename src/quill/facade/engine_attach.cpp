// Construction, attaching to a buffer, the clip box and the gamma table.
#include <cmath>

#include "quill/facade/engine.h"
#include "quill/facade/saturate.h"
#include "quill/render/blender_rgba8_plain.h"
#include "quill/render/blender_rgba8_plain_fixed.h"
#include "quill/render/pixfmt_alpha_blend_rgba.h"

namespace quill::quill2d {

Quill2D::Quill2D() {
  convStroke_.SetLineCap(RoundCap);
  convStroke_.SetLineJoin(RoundJoin);
}

void Quill2D::Attach(std::span<std::uint8_t> buf, int width, int height, int stride) {
  rbuf_.Attach(buf, width, height, stride);
  transform_.Reset();
  LineWidth(1);
  LineColor(Black);
  FillColor(White);
  ClipBox(0, 0, width, height);
  lineCap_ = CapRound;
  convStroke_.SetLineCap(RoundCap);
  lineJoin_ = JoinRound;
  convStroke_.SetLineJoin(RoundJoin);
  masterAlpha_ = 1;
  antiAliasGamma_ = 1;
  blendMode_ = BlendAlpha;
  initializeRendering();
  updateRasterizerGamma();
}

void Quill2D::initializeRendering() {
  // A format left from an earlier attach would still clip to the old box.
  renBase_.reset();
  pixfmt_.reset();
  if (rbuf_.Width() <= 0 || rbuf_.Height() <= 0) return;
  pixfmtFixed_ = highPrecisionPlainBlend_;
  if (highPrecisionPlainBlend_) {
    pixfmt_ = std::make_unique<PixFmtAlphaBlendRGBA<BlenderRGBA8PlainFixed>>(rbuf_);
  } else {
    pixfmt_ = std::make_unique<PixFmtAlphaBlendRGBA<BlenderRGBA8Plain>>(rbuf_);
  }
  renBase_ = std::make_unique<RendererBase>(*pixfmt_);
  ClipBox(clipBox_.X1, clipBox_.Y1, clipBox_.X2, clipBox_.Y2);
  rasterizer_.ClipBox(0, 0, rbuf_.Width(), rbuf_.Height());
}

void Quill2D::ClipBox(double x1, double y1, double x2, double y2) {
  clipBox_ = {x1, y1, x2, y2};
  if (renBase_) {
    renBase_->ClipBox(TruncSaturate(x1), TruncSaturate(y1), TruncSaturate(x2), TruncSaturate(y2));
  }
  // The rasteriser bounds its work by its box, and the renderers never draw
  // outside the buffer: a box reaching past the buffer (or a NaN side) would
  // let an outline at 1e30 fill the whole cell store. Cut to the buffer, the
  // coverage inside the renderers' box stays the same.
  const double w = rbuf_.Width(), h = rbuf_.Height();
  const auto cut = [](double v, double hi) { return v >= 0 ? (v <= hi ? v : hi) : 0.0; };
  rasterizer_.ClipBox(cut(x1, w), cut(y1, h), cut(x2, w), cut(y2, h));
}

void Quill2D::updateRasterizerGamma() {
  GammaTable table;
  for (int i = 0; i < 256; ++i) {
    const double a = i / 255.0;
    double v = 0;
    if (a > 0) {
      if (antiAliasOff_ || a >= 1) {
        v = masterAlpha_;
      } else {
        v = std::pow(a, 1 / antiAliasGamma_) * masterAlpha_;
      }
    }
    v *= 255;
    // NaN (a hostile gamma) lands on 0.
    v = v >= 0 ? (v <= 255 ? v : 255) : 0;
    table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v);
  }
  rasterizer_.gamma = table;
}

void Quill2D::ClearAll(Color c) {
  if (pixfmt_) pixfmt_->Clear(c);
}

void Quill2D::FillColor(Color c) {
  fillColor_ = c;
  fillGradientFlag_ = Solid;
}

void Quill2D::LineColor(Color c) {
  lineColor_ = c;
  lineGradientFlag_ = Solid;
}

void Quill2D::LineWidth(double w) {
  lineWidth_ = w;
  convStroke_.SetWidth(w);
}

}  // namespace quill::quill2d
