// An image record over a caller's RGBA8 pixel bytes (memory order R, G, B,
// A; rows `stride` bytes apart, negative for bottom-up rows).
//
// NewImage wraps the bytes without validating or copying them: the caller
// owns them and keeps them alive while any context draws into the image.
// Copying an Image copies the record, never the pixels.
#pragma once

#include <cstdint>
#include <span>

#include "quill/render/rendering_buffer.h"

namespace quill {

class Image {
 public:
  Image() = default;
  Image(std::span<std::uint8_t> data, int width, int height, int stride)
      : renBuf_(data, width, height, stride), data_(data), width_(width), height_(height) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return renBuf_.Stride(); }
  std::span<std::uint8_t> Data() const { return data_; }
  const RenderingBuffer& RenBuf() const { return renBuf_; }

 private:
  RenderingBuffer renBuf_;
  std::span<std::uint8_t> data_;
  int width_ = 0;
  int height_ = 0;
};

inline Image NewImage(std::span<std::uint8_t> buf, int width, int height, int stride) {
  return Image(buf, width, height, stride);
}

}  // namespace quill
