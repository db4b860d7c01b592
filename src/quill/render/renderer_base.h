// Clipping in front of a pixel format: every drawing operation is cut to an
// inclusive clip box, which ClipBox keeps inside the buffer.
//
// Created over a pixel format (which must outlive it) with the clip box
// (0, 0, width − 1, height − 1). A refused ClipBox leaves the invalid box
// (1, 1, 0, 0), which lets nothing through until a valid box is set. Line
// operations take end coordinates, spans a length. Never allocates; one
// drawing thread at a time.
#pragma once

#include <cstdint>

#include "quill/render/pixel_format.h"
#include "quill/render/rgba8.h"

namespace quill {

struct RectI {
  int X1;
  int Y1;
  int X2;
  int Y2;
  friend bool operator==(const RectI&, const RectI&) = default;
};

class RendererBase {
 public:
  explicit RendererBase(PixelFormat& pf);

  PixelFormat& Ren() const { return *pixfmt; }
  int Width() const { return pixfmt->Width(); }
  int Height() const { return pixfmt->Height(); }

  // Orders the corners and clamps them to the buffer; true and stored when
  // the result spans more than one pixel both ways, else false and the
  // invalid box.
  bool ClipBox(int x1, int y1, int x2, int y2);
  const RectI& GetClipBox() const { return clipBox; }

  // Every row through CopyHline, inside the clip box.
  void Clear(const RGBA8& c);

  void CopyPixel(int x, int y, const RGBA8& c);
  void BlendPixel(int x, int y, const RGBA8& c, std::uint8_t cover);
  // (0, 0, 0, 0) outside the clip box.
  RGBA8 Pixel(int x, int y) const;

  void CopyHline(int x1, int y, int x2, const RGBA8& c);
  void CopyVline(int x, int y1, int y2, const RGBA8& c);
  void BlendHline(int x1, int y, int x2, const RGBA8& c, std::uint8_t cover);
  void BlendVline(int x, int y1, int y2, const RGBA8& c, std::uint8_t cover);

  void BlendSolidHspan(int x, int y, int len, const RGBA8& c, const std::uint8_t* covers);
  void BlendSolidVspan(int x, int y, int len, const RGBA8& c, const std::uint8_t* covers);
  void BlendColorHspan(int x, int y, int len, const RGBA8* colors, std::uint8_t cover,
                       const std::uint8_t* covers);
  void BlendColorVspan(int x, int y, int len, const RGBA8* colors, std::uint8_t cover,
                       const std::uint8_t* covers);
  void CopyColorHspan(int x, int y, int len, const RGBA8* colors);
  void CopyColorVspan(int x, int y, int len, const RGBA8* colors);

 private:
  bool inbox(int x, int y) const {
    return x >= clipBox.X1 && y >= clipBox.Y1 && x <= clipBox.X2 && y <= clipBox.Y2;
  }
  // Cuts [pos, pos + len) to [lo, hi]; the pixels skipped at the start go to
  // skip. False when nothing is left.
  static bool clipRun(int& pos, int& len, int lo, int hi, int& skip);
  // Orders and cuts the ends to [lo, hi]; false when nothing is left.
  static bool clipEnds(int& a, int& b, int lo, int hi);

  PixelFormat* pixfmt;
  RectI clipBox;
};

}  // namespace quill
