// The pixel operations a RendererBase draws through, over RGBA8 colours.
//
// x, y and len are pixels; cover is one coverage byte, covers one byte per
// pixel (null allowed: then cover, or full coverage where there is no cover
// argument). Every operation clips to the buffer and skips pixels whose
// bytes lie outside their row; blends return at once for a colour of alpha
// 0. Implementations never allocate. One drawing thread at a time.
#pragma once

#include <cstdint>

#include "quill/render/rgba8.h"

namespace quill {

class PixelFormat {
 public:
  virtual ~PixelFormat() = default;

  virtual void BlendColorHspan(int x, int y, int len, const RGBA8* colors, std::uint8_t cover,
                               const std::uint8_t* covers) = 0;
  virtual void BlendColorVspan(int x, int y, int len, const RGBA8* colors, std::uint8_t cover,
                               const std::uint8_t* covers) = 0;
  virtual void BlendHline(int x, int y, int len, const RGBA8& c, std::uint8_t cover) = 0;
  virtual void BlendPixel(int x, int y, const RGBA8& c, std::uint8_t cover) = 0;
  virtual void BlendSolidHspan(int x, int y, int len, const RGBA8& c,
                               const std::uint8_t* covers) = 0;
  virtual void BlendSolidVspan(int x, int y, int len, const RGBA8& c,
                               const std::uint8_t* covers) = 0;
  virtual void BlendVline(int x, int y, int len, const RGBA8& c, std::uint8_t cover) = 0;
  // Every pixel of the buffer, unblended; no clip box applies.
  virtual void Clear(const RGBA8& c) = 0;
  virtual void CopyColorHspan(int x, int y, int len, const RGBA8* colors) = 0;
  virtual void CopyColorVspan(int x, int y, int len, const RGBA8* colors) = 0;
  virtual void CopyHline(int x, int y, int len, const RGBA8& c) = 0;
  virtual void CopyPixel(int x, int y, const RGBA8& c) = 0;
  virtual void CopyVline(int x, int y, int len, const RGBA8& c) = 0;
  virtual int Height() const = 0;
  // (0, 0, 0, 0) outside the buffer.
  virtual RGBA8 Pixel(int x, int y) const = 0;
  virtual int Width() const = 0;
};

}  // namespace quill
