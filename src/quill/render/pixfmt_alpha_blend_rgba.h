// RGBA8 pixels in a RenderingBuffer, blended through a stateless Blender
// (blender_rgba8_plain.h and its siblings).
//
// Blenders with RGBAFastBlender in RGBA order blend through the vector
// kernels; the others pixel by pixel through Blender::BlendPix. Row fills
// and Clear use the fill kernel whenever the blender has RawRGBAOrder. The
// buffer is held by pointer: attach the RenderingBuffer again (or refill it)
// and the format follows. Never allocates; one drawing thread at a time.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

#include "quill/render/blender_capabilities.h"
#include "quill/render/coverage_runs.h"
#include "quill/render/pixel_format.h"
#include "quill/render/rendering_buffer.h"
#include "quill/render/rgba8.h"
#include "quill/simd/rgba_kernels.h"

namespace quill {

static_assert(sizeof(RGBA8) == 4, "colour arrays are handed to the kernels as RGBA bytes");

template <class Blender>
class PixFmtAlphaBlendRGBA final : public PixelFormat {
 public:
  explicit PixFmtAlphaBlendRGBA(RenderingBuffer& rb) : rbuf(&rb) {}
  void Attach(RenderingBuffer& rb) { rbuf = &rb; }

  int Width() const override { return rbuf->Width(); }
  int Height() const override { return rbuf->Height(); }

  RGBA8 Pixel(int x, int y) const override {
    const std::uint8_t* p = pixelAt(x, y);
    return p ? Blender::GetPlain(p) : RGBA8{};
  }

  void CopyPixel(int x, int y, const RGBA8& c) override {
    if (std::uint8_t* p = pixelAt(x, y)) Blender::SetPlain(p, c.R, c.G, c.B, c.A);
  }

  void BlendPixel(int x, int y, const RGBA8& c, std::uint8_t cover) override {
    if (c.A == 0) return;
    if (std::uint8_t* p = pixelAt(x, y)) blendOne(p, c, cover);
  }

  void CopyHline(int x, int y, int len, const RGBA8& c) override {
    int skip;
    if (std::uint8_t* p = spanAt(x, y, len, skip)) copyRun(p, len, c);
  }

  void CopyVline(int x, int y, int len, const RGBA8& c) override {
    for (int i = firstRow(y), end = endRow(y, len); i < end; ++i) CopyPixel(x, y + i, c);
  }

  void BlendHline(int x, int y, int len, const RGBA8& c, std::uint8_t cover) override {
    if (c.A == 0) return;
    int skip;
    std::uint8_t* p = spanAt(x, y, len, skip);
    if (!p) return;
    if constexpr (usesRGBAFastPath<Blender>() && isRGBAOrder<Blender>()) {
      BlendHlineRGBA(bytes(p, len), c.R, c.G, c.B, c.A, cover, len, Blender::PremulSrc);
    } else {
      for (int i = 0; i < len; ++i) Blender::BlendPix(p + 4 * i, c.R, c.G, c.B, c.A, cover);
    }
  }

  void BlendVline(int x, int y, int len, const RGBA8& c, std::uint8_t cover) override {
    if (c.A == 0) return;
    for (int i = firstRow(y), end = endRow(y, len); i < end; ++i) BlendPixel(x, y + i, c, cover);
  }

  void BlendSolidHspan(int x, int y, int len, const RGBA8& c, const std::uint8_t* covers) override {
    if (c.A == 0) return;
    int skip;
    std::uint8_t* p = spanAt(x, y, len, skip);
    if (!p) return;
    if (!covers) {
      if (c.A == 255) {
        copyRun(p, len, c);
      } else {
        for (int i = 0; i < len; ++i) Blender::BlendPix(p + 4 * i, c.R, c.G, c.B, c.A, 255);
      }
      return;
    }
    covers += skip;
    if constexpr (usesRGBAFastPath<Blender>() && isRGBAOrder<Blender>()) {
      BlendSolidHspanRGBA(bytes(p, len), {covers, static_cast<std::size_t>(len)}, c.R, c.G, c.B,
                          c.A, Blender::PremulSrc);
    } else {
      blendCovered(p, covers, len, c);
    }
  }

  void BlendSolidVspan(int x, int y, int len, const RGBA8& c, const std::uint8_t* covers) override {
    if (c.A == 0) return;
    for (int i = firstRow(y), end = endRow(y, len); i < end; ++i) {
      const std::uint8_t cover = covers ? covers[i] : 255;
      if (cover) BlendPixel(x, y + i, c, cover);
    }
  }

  void CopyColorHspan(int x, int y, int len, const RGBA8* colors) override {
    int skip;
    std::uint8_t* p = spanAt(x, y, len, skip);
    if (!p) return;
    colors += skip;
    for (int i = 0; i < len; ++i) {
      Blender::SetPlain(p + 4 * i, colors[i].R, colors[i].G, colors[i].B, colors[i].A);
    }
  }

  void CopyColorVspan(int x, int y, int len, const RGBA8* colors) override {
    for (int i = firstRow(y), end = endRow(y, len); i < end; ++i) CopyPixel(x, y + i, colors[i]);
  }

  void BlendColorHspan(int x, int y, int len, const RGBA8* colors, std::uint8_t cover,
                       const std::uint8_t* covers) override {
    int skip;
    std::uint8_t* p = spanAt(x, y, len, skip);
    if (!p) return;
    colors += skip;
    if (covers) covers += skip;
    if constexpr (usesRGBAFastPath<Blender>() && isRGBAOrder<Blender>()) {
      if (covers) {
        BlendColorHspanRGBA(
            bytes(p, len),
            {reinterpret_cast<const std::uint8_t*>(colors), 4 * static_cast<std::size_t>(len)},
            {covers, static_cast<std::size_t>(len)}, len, Blender::PremulSrc);
        return;
      }
    }
    for (int i = 0; i < len; ++i) {
      if (colors[i].A) blendOne(p + 4 * i, colors[i], covers ? covers[i] : cover);
    }
  }

  void BlendColorVspan(int x, int y, int len, const RGBA8* colors, std::uint8_t cover,
                       const std::uint8_t* covers) override {
    for (int i = firstRow(y), end = endRow(y, len); i < end; ++i) {
      BlendPixel(x, y + i, colors[i], covers ? covers[i] : cover);
    }
  }

  void Clear(const RGBA8& c) override {
    const int w = rbuf->Width(), h = rbuf->Height();
    if (w <= 0 || h <= 0) return;
    if constexpr (RawRGBAOrder<Blender>) {
      std::uint8_t px[4];
      Blender::SetPlain(px, c.R, c.G, c.B, c.A);
      const std::span<std::uint8_t> buf = rbuf->Buf();
      const std::int64_t stride = rbuf->Stride();
      const std::int64_t rowBytes = 4 * std::int64_t{w};
      if (stride >= rowBytes && static_cast<std::int64_t>(buf.size()) >= h * stride) {
        FillRGBA(buf.first(static_cast<std::size_t>(rowBytes)), px[0], px[1], px[2], px[3], w);
        // Only the pixels of each row: padding between rows stays as it was.
        for (std::int64_t y = 1; y < h; ++y) {
          std::memcpy(buf.data() + y * stride, buf.data(), static_cast<std::size_t>(rowBytes));
        }
        return;
      }
      for (int y = 0; y < h; ++y) FillRGBA(rbuf->RowU8(y), px[0], px[1], px[2], px[3], w);
    } else {
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) CopyPixel(x, y, c);
      }
    }
  }

 private:
  static std::span<std::uint8_t> bytes(std::uint8_t* p, int len) {
    return {p, 4 * static_cast<std::size_t>(len)};
  }

  // The bytes of pixel x of row y, or null outside the buffer or the row.
  std::uint8_t* pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= rbuf->Width() || y >= rbuf->Height()) return nullptr;
    const std::span<std::uint8_t> row = rbuf->RowU8(y);
    if (4 * static_cast<std::size_t>(x) + 4 > row.size()) return nullptr;
    return row.data() + 4 * static_cast<std::size_t>(x);
  }

  // Cuts the span to the buffer and to its row: the bytes of its first
  // pixel, or null when nothing is left; skip counts the pixels cut on the
  // left.
  std::uint8_t* spanAt(int& x, int y, int& len, int& skip) const {
    if (y < 0 || y >= rbuf->Height() || len <= 0) return nullptr;
    std::int64_t x0 = x, n = len, cut = 0;
    if (x0 < 0) {
      cut = -x0;
      n += x0;
      x0 = 0;
    }
    n = std::min<std::int64_t>(n, std::int64_t{rbuf->Width()} - x0);
    const std::span<std::uint8_t> row = rbuf->RowU8(y);
    n = std::min<std::int64_t>(n, static_cast<std::int64_t>(row.size() / 4) - x0);
    if (n <= 0) return nullptr;
    x = static_cast<int>(x0);
    len = static_cast<int>(n);
    skip = static_cast<int>(cut);
    return row.data() + 4 * x0;
  }

  // Rows i of a vertical run [y, y + len) that lie in the buffer.
  static int firstRow(int y) {
    return y < 0 ? static_cast<int>(std::min<std::int64_t>(-std::int64_t{y}, INT32_MAX)) : 0;
  }
  int endRow(int y, int len) const {
    return static_cast<int>(std::min<std::int64_t>(len, std::int64_t{rbuf->Height()} - y));
  }

  void blendOne(std::uint8_t* p, const RGBA8& c, unsigned cover) const {
    if (c.A == 255 && cover == 255) {
      Blender::SetPlain(p, c.R, c.G, c.B, c.A);
    } else {
      Blender::BlendPix(p, c.R, c.G, c.B, c.A, cover);
    }
  }

  void copyRun(std::uint8_t* p, int len, const RGBA8& c) const {
    if constexpr (RawRGBAOrder<Blender>) {
      std::uint8_t px[4];
      Blender::SetPlain(px, c.R, c.G, c.B, c.A);
      FillRGBA(bytes(p, len), px[0], px[1], px[2], px[3], len);
    } else {
      for (int i = 0; i < len; ++i) Blender::SetPlain(p + 4 * i, c.R, c.G, c.B, c.A);
    }
  }

  // Per pixel as the blender says, but an opaque colour's runs of full
  // coverage (the inside of every filled shape) are written as rows.
  void blendCovered(std::uint8_t* p, const std::uint8_t* covers, int len, const RGBA8& c) const {
    if (c.A != 255) {
      for (int i = 0; i < len; ++i) {
        if (covers[i]) Blender::BlendPix(p + 4 * i, c.R, c.G, c.B, c.A, covers[i]);
      }
      return;
    }
    std::uint8_t px[4];
    Blender::SetPlain(px, c.R, c.G, c.B, c.A);
    std::uint32_t word;
    std::memcpy(&word, px, 4);
    int i = 0;
    while (i < len) {
      if (covers[i] != 255) {
        // Edge pixels four at a time where they and the row are opaque.
        if constexpr (OpaqueLerpBlender<Blender> && isRGBAOrder<Blender>()) {
          if (i + 4 <= len && LerpOpaqueQuad(p + 4 * i, covers + i, c.R, c.G, c.B)) {
            i += 4;
            continue;
          }
        }
        if (covers[i]) Blender::BlendPix(p + 4 * i, c.R, c.G, c.B, c.A, covers[i]);
        ++i;
        continue;
      }
      const int j = i + FullCoverageRun(covers + i, len - i);
      if (j - i >= 16) {
        FillRGBA(bytes(p + 4 * i, j - i), px[0], px[1], px[2], px[3], j - i);
      } else {
        for (int k = i; k < j; ++k) std::memcpy(p + 4 * k, &word, 4);
      }
      i = j;
    }
  }

  RenderingBuffer* rbuf;
};

}  // namespace quill
