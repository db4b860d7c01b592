/*
 * Records a caller's buffer and works out where row 0 begins for either stride direction.
 */
#include "quill/render/rendering_buffer.h"

namespace quill {

void RenderingBuffer::Attach(std::span<std::uint8_t> bufIn, int widthIn, int heightIn,
                             int strideIn) {
  buf = bufIn;
  width = widthIn;
  height = heightIn;
  stride = strideIn;
  elementStride = strideIn;
  // Height 3 and stride −8 give 16; rows 1 and 2 then step back to 8 and 0.
  startOffset = strideIn < 0 ? (std::int64_t{heightIn} - 1) * -std::int64_t{strideIn} : 0;
  const auto size = static_cast<std::int64_t>(buf.size());
  start = startOffset >= 0 && startOffset < size
              ? buf.subspan(static_cast<std::size_t>(startOffset))
              : buf;
}

}  // namespace quill
