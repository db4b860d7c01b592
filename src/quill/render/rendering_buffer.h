// Row addressing over a caller's pixel bytes, 4 bytes per pixel.
//
// The buffer is borrowed, never copied: the caller keeps the bytes alive
// while anything draws into them. Rows are `stride` bytes apart; a negative
// stride means the rows run bottom-up in memory. Nothing is validated at
// attach: RowU8 answers an empty row for any row that does not lie inside
// the bytes, and every pixel writer skips pixels outside their row.
#pragma once

#include <cstdint>
#include <span>

namespace quill {

class RenderingBuffer {
 public:
  RenderingBuffer() = default;
  RenderingBuffer(std::span<std::uint8_t> buf, int width, int height, int stride) {
    Attach(buf, width, height, stride);
  }

  void Attach(std::span<std::uint8_t> buf, int width, int height, int stride);

  // Bytes [y·stride + startOffset, + |stride|) cut to the buffer, or empty.
  // Inline: every span drawn asks for its row.
  std::span<std::uint8_t> RowU8(int y) const {
    if (y < 0 || y >= height) return {};
    const std::int64_t offset = std::int64_t{y} * elementStride + startOffset;
    const auto size = static_cast<std::int64_t>(buf.size());
    if (offset < 0 || offset >= size) return {};
    const std::int64_t step = elementStride < 0 ? -std::int64_t{elementStride} : elementStride;
    const std::int64_t end = step < size - offset ? offset + step : size;
    return buf.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(end - offset));
  }

  std::span<std::uint8_t> Buf() const { return buf; }
  // The first row in memory order's start: buf from startOffset on.
  std::span<std::uint8_t> Start() const { return start; }
  int Width() const { return width; }
  int Height() const { return height; }
  int Stride() const { return stride; }
  std::int64_t StartOffset() const { return startOffset; }

 private:
  std::span<std::uint8_t> buf;
  std::span<std::uint8_t> start;
  int width = 0;
  int height = 0;
  int stride = 0;
  int elementStride = 0;
  std::int64_t startOffset = 0;
};

}  // namespace quill
