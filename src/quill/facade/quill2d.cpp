/*
 * Passes the caller's pixel buffer to the engine, then records the arguments for the Attached
 * getters.
 */
#include "quill/facade/quill2d.h"

namespace quill {

void Quill2D::Attach(std::span<std::uint8_t> buf, int width, int height, int stride) {
  impl_->Attach(buf, width, height, stride);
  attachedBuffer_ = buf;
  attachedWidth_ = width;
  attachedHeight_ = height;
  attachedStride_ = stride;
}

}  // namespace quill
