// Frame: what a content paints into. The view owns it and keeps its image
// between flushes; the pixels are reallocated only when the window's pixel
// size changes, and forgotten when the view is removed. Every flush asks for
// the whole frame: nothing is kept from the previous paint but the bytes
// themselves.
//
// Threads: the host's UI thread (inside Content::Paint).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "native/image.h"
#include "tarnic/api/editor_view.h"

namespace editorkit {

class view;

// 8-bit RGBA, memory order R, G, B, A, straight alpha, rows Stride() bytes
// apart (4 * Width(): no padding). A content writes the pixels; only the view
// resizes the image.
class Image {
 public:
  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t Stride() const { return width_ * 4; }
  std::span<uint8_t> Pix() { return pix_; }
  std::span<const uint8_t> Pix() const { return pix_; }
  // Changes whenever the pixels are reallocated (never 0 once there are
  // pixels), so a painter that binds state to them, such as a drawing
  // context, knows when to make it anew.
  uint64_t Serial() const { return serial_; }
  native::Image View() const { return {pix_, width_, height_, Stride()}; }

 private:
  friend class view;
  // New zeroed pixels of that size, unless the size is already that.
  void resize(int32_t width, int32_t height);
  void release();

  std::vector<uint8_t> pix_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  uint64_t serial_ = 0;
};

struct Frame {
  Image RGBA;
  // The content's logical size when the frame was painted.
  tarnic::EditorSize Logical;
  // Image pixels per logical unit.
  double ScaleX = 0;
  double ScaleY = 0;
};

}  // namespace editorkit
