// One colour straight from the rasteriser's rows into an RGBA8 buffer: what
// RenderScanlines with RendererScanlineAASolid does over a RendererBase and
// a PixFmtAlphaBlendRGBA<Blender>, without the scanline in between.
//
// Same pixels, same bytes: each covered pixel is cut to the renderer's clip
// box, the buffer and its row, and the range the scanline is reset to (it is
// still reset, so later scanline drawings see the same state), then blended
// as the pixel format's span blend does it: an opaque colour at full
// coverage is written, anything else goes through Blender::BlendPix. Only for
// blenders the pixel format blends pixel by pixel (no vector kernels).
// Never allocates beyond what the scanline's Reset would.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "quill/raster/rasterizer_scanline_aa.h"
#include "quill/raster/scanline_u8.h"
#include "quill/render/blender_capabilities.h"
#include "quill/render/coverage_runs.h"
#include "quill/render/renderer_base.h"
#include "quill/render/rendering_buffer.h"
#include "quill/render/rgba8.h"
#include "quill/simd/rgba_kernels.h"

namespace quill {

template <class Blender>
class SolidRowSink {
  static_assert(RawRGBAOrder<Blender> && !usesRGBAFastPath<Blender>());

 public:
  SolidRowSink(const RenderingBuffer& rb, const RectI& box, std::int64_t lo, std::int64_t hi,
               const RGBA8& c)
      : rb_(rb),
        box_(box),
        lo_(std::max<std::int64_t>({lo, box.X1, 0})),
        hi_(std::min<std::int64_t>({hi, box.X2, std::int64_t{rb.Width()} - 1})),
        c_(c) {
    Blender::SetPlain(px_, c.R, c.G, c.B, c.A);
    std::memcpy(&word_, px_, 4);
  }

  bool Row(int y) {
    if (y < box_.Y1 || y > box_.Y2 || y < 0 || y >= rb_.Height()) return false;
    const std::span<std::uint8_t> row = rb_.RowU8(y);
    rowHi_ = std::min<std::int64_t>(hi_, static_cast<std::int64_t>(row.size() / 4) - 1);
    p_ = row.data();
    return lo_ <= rowHi_;
  }

  void Cell(int x, unsigned cover) {
    if (x < lo_ || x > rowHi_) return;
    blendOne(p_ + 4 * static_cast<std::size_t>(x), cover);
  }

  void Span(int x, int len, unsigned cover) {
    const std::int64_t a = std::max<std::int64_t>(x, lo_);
    const std::int64_t b = std::min<std::int64_t>(std::int64_t{x} + len - 1, rowHi_);
    if (a > b) return;
    std::uint8_t* p = p_ + 4 * static_cast<std::size_t>(a);
    const auto n = static_cast<int>(b - a + 1);
    if (cover == 255 && c_.A == 255) {
      if (n >= 16) {
        FillRGBA({p, 4 * static_cast<std::size_t>(n)}, px_[0], px_[1], px_[2], px_[3], n);
      } else {
        for (int i = 0; i < n; ++i) std::memcpy(p + 4 * i, &word_, 4);
      }
      return;
    }
    for (int i = 0; i < n; ++i) blendOne(p + 4 * i, cover);
  }

 private:
  void blendOne(std::uint8_t* p, unsigned cover) const {
    if (c_.A == 255 && cover == 255) {
      std::memcpy(p, &word_, 4);
      return;
    }
    if constexpr (OpaqueLerpBlender<Blender> && isRGBAOrder<Blender>()) {
      if (c_.A == 255 && p[3] == 255) {
        LerpOpaquePixel(p, cover, c_.R, c_.G, c_.B);
        return;
      }
    }
    Blender::BlendPix(p, c_.R, c_.G, c_.B, c_.A, cover);
  }

  const RenderingBuffer& rb_;
  RectI box_;
  std::int64_t lo_;
  std::int64_t hi_;
  std::int64_t rowHi_ = -1;
  std::uint8_t* p_ = nullptr;
  RGBA8 c_;
  std::uint8_t px_[4];
  std::uint32_t word_ = 0;
};

// The drawing loop of RenderScanlines, rows straight into rb (the buffer the
// renderer's pixel format draws on).
template <class Blender>
void RenderSolidRows(RasterizerScanlineAA& ras, ScanlineU8& sl, const RendererBase& ren,
                     const RenderingBuffer& rb, const RGBA8& c) {
  if (!ras.RewindScanlines()) return;
  sl.Reset(ras.MinX(), ras.MaxX());
  if (c.A == 0) return;
  SolidRowSink<Blender> sink(rb, ren.GetClipBox(), sl.FirstX(), sl.LastX(), c);
  ras.SweepRows(sink);
}

}  // namespace quill
