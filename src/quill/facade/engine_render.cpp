// DrawPath: the fill and stroke chains into the rasteriser, then the solid
// scanline renderer.
#include <cmath>

#include "quill/facade/engine.h"
#include "quill/facade/saturate.h"
#include "quill/render/blender_rgba8_plain.h"
#include "quill/render/blender_rgba8_plain_fixed.h"
#include "quill/render/render_solid_rows.h"

namespace quill::quill2d {

// Measures how the transform scales a length by mapping (0, 0) and (v, v) and dividing their
// distance by √2, the diagonal of a unit square. Translation cancels in the subtraction. With a
// uniform scale of 2 and v = 1 the difference is (2, 2), so √8 / √2 gives 2.
double Quill2D::WorldToScreenScalar(double v) const {
  double x1 = 0, y1 = 0, x2 = v, y2 = v;
  transform_.Transform(&x1, &y1);
  transform_.Transform(&x2, &y2);
  const double dx = x2 - x1, dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy) / 1.4142135623730951;
}

void Quill2D::DrawPath(int flag) {
  // Without a renderer nothing can show: skip the outline work too.
  if (!renBase_) return;
  // Recomputed on each draw because the transform may have changed; curves and strokes then get a
  // step that suits their size on screen.
  const double s = WorldToScreenScalar(1);
  convCurve_.SetApproximationScale(s);
  convStroke_.SetApproxScale(s);
  switch (flag) {
    case FillOnly:
      renderFill(fillColor_);
      break;
    case StrokeOnly:
      renderStroke();
      break;
    case FillAndStroke:
      // The fill goes first so that the stroke lies on top of it.
      renderFill(fillColor_);
      renderStroke();
      break;
    case FillWithLineColor:
      renderFill(lineColor_);
      break;
    default:
      break;
  }
}

void Quill2D::configureStroker(MathStroke& s) const {
  s.SetWidth(lineWidth_);
  s.SetLineCap(static_cast<LineCap>(lineCap_));
  s.SetLineJoin(static_cast<LineJoin>(lineJoin_));
}

void Quill2D::renderFill(Color c) {
  // Fill and stroke share one rasteriser, so the cells of the previous shape must go before a path
  // is added.
  rasterizer_.Reset();
  rasterizer_.fillingRule = evenOddFlag_ ? FillEvenOdd : FillNonZero;
  rasterizer_.AddPath(fillChain_);
  renderSolid(c);
}

void Quill2D::renderStroke() {
  rasterizer_.Reset();
  // A stroke outline can overlap itself, and even-odd would turn the overlaps into holes, so
  // evenOddFlag_ is not consulted here.
  rasterizer_.fillingRule = FillNonZero;
  configureStroker(convStroke_.Stroker());
  rasterizer_.AddPath(strokeChain_);
  renderSolid(lineColor_);
}

void Quill2D::renderSolid(Color c) {
  if (!renBase_) return;
  // Both steps round down: a masterAlpha_ of 0.5 gives 127, and a colour alpha of 200 then becomes
  // 200 * 127 / 255 = 99.
  const unsigned m = static_cast<unsigned>(TruncSaturate(255 * masterAlpha_)) & 0xFF;
  const RGBA8 color{c.R, c.G, c.B, static_cast<std::uint8_t>(c.A * m / 255)};
  // The pixel format's blender, straight from the rows.
  if (pixfmtFixed_) {
    RenderSolidRows<BlenderRGBA8PlainFixed>(rasterizer_, scanline_, *renBase_, rbuf_, color);
  } else {
    RenderSolidRows<BlenderRGBA8Plain>(rasterizer_, scanline_, *renBase_, rbuf_, color);
  }
}

}  // namespace quill::quill2d
