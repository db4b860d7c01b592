// Coverage rows into pixels in one colour.
//
// A RendererScanlineAASolid is made per drawing with the drawing's colour:
// Prepare once, then Render for every scanline the rasteriser sweeps
// (RenderScanlines does the whole loop). Never allocates.
#pragma once

#include "quill/raster/rasterizer_scanline_aa.h"
#include "quill/raster/scanline_u8.h"
#include "quill/render/renderer_base.h"
#include "quill/render/rgba8.h"

namespace quill {

// Blends every span of sl into row sl.Y() with colour c.
void RenderScanlineAASolid(const ScanlineU8& sl, RendererBase& ren, const RGBA8& c);

class RendererScanlineAASolid {
 public:
  RendererScanlineAASolid(RendererBase& ren, const RGBA8& c) : baseRenderer(&ren), color(c) {}

  void Color(const RGBA8& c) { color = c; }
  const RGBA8& Color() const { return color; }

  void Prepare() {}
  void Render(const ScanlineU8& sl) { RenderScanlineAASolid(sl, *baseRenderer, color); }

 private:
  RendererBase* baseRenderer;
  RGBA8 color;
};

// The drawing loop: nothing when the rasteriser has nothing to sweep;
// otherwise sl is reset to the rasteriser's x extent and every swept row is
// rendered.
template <class Renderer>
void RenderScanlines(RasterizerScanlineAA& ras, ScanlineU8& sl, Renderer& ren) {
  if (!ras.RewindScanlines()) return;
  sl.Reset(ras.MinX(), ras.MaxX());
  ren.Prepare();
  while (ras.SweepScanline(sl)) ren.Render(sl);
}

}  // namespace quill
