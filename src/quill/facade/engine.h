// The drawing engine behind the public Quill2D: it owns the current path,
// the converter chains, the one rasteriser and scanline, and the pixel
// format and renderer over the attached buffer.
//
// Lifecycle: construct, SetHighPrecisionPlainBlend if wanted, Attach to a
// buffer, then draw: colour and width setters, path commands, DrawPath and
// the shapes. Attach again to move to another buffer (it resets transform,
// width, colours, clip box, caps, joins and blend mode). A width or height
// ≤ 0 leaves no pixel format: clearing and drawing then do nothing.
//
// Every drawing rewinds the path (drawing does not consume it) and reuses
// the rasteriser, scanline, path storage and the stroker's lists, so once
// the largest frame has been drawn nothing allocates; Attach allocates the
// pixel format and renderer.
//
// One thread at a time (the editor paints on the host UI thread); no locks.
// Only the kernel dispatch is shared, and it guards itself.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "quill/facade/color.h"
#include "quill/facade/constants.h"
#include "quill/geometry/conv_curve.h"
#include "quill/geometry/conv_transform.h"
#include "quill/geometry/path_adapter.h"
#include "quill/geometry/path_base.h"
#include "quill/geometry/trans_affine.h"
#include "quill/raster/gamma.h"
#include "quill/raster/rasterizer_scanline_aa.h"
#include "quill/raster/scanline_u8.h"
#include "quill/render/pixel_format.h"
#include "quill/render/renderer_base.h"
#include "quill/render/rendering_buffer.h"
#include "quill/stroke/conv_stroke.h"

namespace quill::quill2d {

struct ClipRect {
  double X1 = 0;
  double Y1 = 0;
  double X2 = 0;
  double Y2 = 0;
};

class Quill2D {
 public:
  Quill2D();
  Quill2D(const Quill2D&) = delete;
  Quill2D& operator=(const Quill2D&) = delete;

  void Attach(std::span<std::uint8_t> buf, int width, int height, int stride);
  void SetHighPrecisionPlainBlend(bool on) { highPrecisionPlainBlend_ = on; }

  // Renderers get the box truncated toward zero (and cut to the buffer);
  // the rasteriser bounds its work by it, cut to the buffer.
  void ClipBox(double x1, double y1, double x2, double y2);
  const ClipRect& GetClipBox() const { return clipBox_; }

  // Every pixel of the buffer, unblended, whatever the clip box.
  void ClearAll(Color c);

  void FillColor(Color c);
  void LineColor(Color c);
  // Total width in user units.
  void LineWidth(double w);
  Color GetFillColor() const { return fillColor_; }
  Color GetLineColor() const { return lineColor_; }
  double GetLineWidth() const { return lineWidth_; }

  void ResetPath();
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void ClosePolygon();
  void AddEllipse(double cx, double cy, double rx, double ry, Direction dir);
  const PathBase& Path() const { return path_; }

  // Each replaces the path by the shape and fills it with the fill colour.
  void FillRectangle(double x, double y, double w, double h);
  void FillCircle(double cx, double cy, double r);
  void FillRoundedRectangle(double x, double y, double w, double h, double r);

  // A DrawPathFlag; any other value draws nothing.
  void DrawPath(int flag);

  double WorldToScreenScalar(double v) const;

 private:
  using PathSource = PathStorageStlVertexSourceAdapter;
  using CurveConv = ConvCurve<PathSource>;
  using StrokeConv = ConvStroke<CurveConv>;

  void initializeRendering();
  void updateRasterizerGamma();
  void configureStroker(MathStroke& s) const;
  void renderFill(Color c);
  void renderStroke();
  void renderSolid(Color c);

  RenderingBuffer rbuf_;
  ClipRect clipBox_;
  int blendMode_ = BlendAlpha;
  ScanlineU8 scanline_;
  RasterizerScanlineAA rasterizer_;
  std::unique_ptr<PixelFormat> pixfmt_;
  std::unique_ptr<RendererBase> renBase_;
  // Composite formats, gradients, text and image drawing are not built: a
  // blend mode other than BlendAlpha, like a gradient paint kind, falls
  // back to the solid colour through renBase_.
  double masterAlpha_ = 1;
  double antiAliasGamma_ = 1;
  bool antiAliasOff_ = false;
  bool highPrecisionPlainBlend_ = false;
  bool pixfmtFixed_ = false;  // pixfmt_ blends with BlenderRGBA8PlainFixed
  Color fillColor_ = White;
  Color lineColor_ = Black;
  int fillGradientFlag_ = Solid;
  int lineGradientFlag_ = Solid;
  int lineCap_ = CapRound;
  int lineJoin_ = JoinRound;
  double lineWidth_ = 1;
  bool evenOddFlag_ = false;
  PathBase path_;
  TransAffine transform_;
  PathSource pathSource_{&path_};
  CurveConv convCurve_{&pathSource_};
  StrokeConv convStroke_{&convCurve_};
  ConvTransform<CurveConv> fillChain_{&convCurve_, &transform_};
  ConvTransform<StrokeConv> strokeChain_{&convStroke_, &transform_};
  // Smooth curve commands would read the last control point; every path
  // command here clears it.
  bool hasLastCtrl_ = false;
};

}  // namespace quill::quill2d
