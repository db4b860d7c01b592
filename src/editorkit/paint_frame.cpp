#include "editorkit/paint_frame.h"

#include <atomic>

namespace editorkit {
namespace {

// Process-wide, so that serials differ across views as well.
std::atomic<uint64_t> lastSerial{0};

}  // namespace

void Image::resize(int32_t width, int32_t height) {
  if (width == width_ && height == height_ && !pix_.empty()) return;
  // A fresh zeroed buffer of the exact size: shrinking in place would keep
  // the old capacity and stale rows.
  std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4).swap(pix_);
  width_ = width;
  height_ = height;
  serial_ = lastSerial.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Image::release() {
  std::vector<uint8_t>().swap(pix_);
  width_ = height_ = 0;
  serial_ = 0;
}

}  // namespace editorkit
