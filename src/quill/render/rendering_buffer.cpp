#include "quill/render/rendering_buffer.h"

#include <algorithm>

namespace quill {

void RenderingBuffer::Attach(std::span<std::uint8_t> bufIn, int widthIn, int heightIn,
                             int strideIn) {
  buf = bufIn;
  width = widthIn;
  height = heightIn;
  stride = strideIn;
  elementStride = strideIn;
  startOffset = strideIn < 0 ? (std::int64_t{heightIn} - 1) * -std::int64_t{strideIn} : 0;
  const auto size = static_cast<std::int64_t>(buf.size());
  start = startOffset >= 0 && startOffset < size
              ? buf.subspan(static_cast<std::size_t>(startOffset))
              : buf;
}

std::span<std::uint8_t> RenderingBuffer::RowU8(int y) const {
  if (y < 0 || y >= height) return {};
  const std::int64_t offset = std::int64_t{y} * elementStride + startOffset;
  const auto size = static_cast<std::int64_t>(buf.size());
  if (offset < 0 || offset >= size) return {};
  const std::int64_t end =
      std::min(size, offset + (elementStride < 0 ? -std::int64_t{elementStride} : elementStride));
  return buf.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(end - offset));
}

}  // namespace quill
