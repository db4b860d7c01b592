// Presentation, resizing, liveness and closing of the X11 child window.
#include "native/window/x11_window.h"

#include <algorithm>

#include "native/convert/convert.h"
#include "native/window/xcb_util.h"

namespace native {

// The connection is null when connecting failed. Disconnecting also ends what the server still
// holds for this client, such as the graphics context.
x11Display::~x11Display() {
  if (conn) xcb_disconnect(conn);
}

void x11Display::resetKeys() {
  keys.fill(x11HeldKey{});
  lastKey = {};
  echoes.clear();
}

// The minimum of one row keeps the loop in sendRows advancing even when a single row exceeds the
// budget. With 262116 bytes and a stride of 3200 the result is 81 rows.
int64_t rowsPerRequest(int64_t budget, int64_t stride) {
  if (stride <= 0) return 1;
  return std::max<int64_t>(1, budget / stride);
}

x11Window::x11Window(std::unique_ptr<x11Display> d, eventSink& sink, InputSet input)
    : d_(std::move(d)), sink_(sink), input_(input) {
  d_->echoes.reserve(kMaxEchoes);
}

x11Window::~x11Window() { close(); }

void x11Window::connectionLost() {
  dead_ = true;
  if (closedSent_) return;
  // Set before the handler runs, so a nested call cannot report the loss twice. Delivery comes
  // last because the handler may close the window, which frees d_.
  closedSent_ = true;
  d_->resetKeys();
  Event e;
  e.Kind = EventClosed;
  deliver(e);
}

bool x11Window::reachable() {
  if (dead_ || !d_) return false;
  if (d_->broken()) dead_ = true;
  return !dead_;
}

// Sends rows y0 up to but not including y1. The frame buffer covers the whole window, so y is both
// the offset into it and the target row. Ten rows at four per request go out as 4, 4 and 2.
void x11Window::sendRows(int32_t y0, int32_t y1) {
  const int64_t per = rowsPerRequest(d_->maxRows, stride_);
  for (int64_t y = y0; y < y1; y += per) {
    const int64_t rows = std::min<int64_t>(per, y1 - y);
    if (onPutImage) onPutImage(static_cast<int32_t>(y), static_cast<int32_t>(rows));
    xcb_put_image(d_->conn, XCB_IMAGE_FORMAT_Z_PIXMAP, id_, gc_, static_cast<uint16_t>(width_),
                  static_cast<uint16_t>(rows), 0, static_cast<int16_t>(y), 0, d_->depth,
                  static_cast<uint32_t>(rows * stride_), frame_.data() + y * stride_);
  }
}

support::Error x11Window::present(const Image& image, Rect rect) {
  if (!reachable()) return ErrParentGone();
  stride_ = d_->visual.Stride(width_);
  const size_t need = static_cast<size_t>(stride_) * static_cast<size_t>(height_);
  if (frame_.size() != need) {
    frame_.assign(need, 0);
    frameOK_ = false;
  }
  int32_t y0 = 0, y1 = height_;
  const Rect whole{0, 0, image.Width, image.Height};
  // A partial update needs an earlier complete conversion at this size, since the rows outside the
  // rectangle keep their old pixels. Otherwise all rows are converted. Only the vertical range is
  // narrowed; rows are sent at full width.
  if (image.Width == width_ && image.Height == height_ && rect != whole && frameOK_) {
    y0 = std::clamp(rect.Y0, 0, height_);
    // Using y0 as the lower bound turns an inverted or outside rectangle into an empty range: at
    // height 100, rows 120 to 130 become 100 to 100, and nothing is sent.
    y1 = std::clamp(rect.Y1, y0, height_);
  }
  if (support::Error e = Convert(d_->visual, image, width_, frame_, height_, y0, y1)) return e;
  frameOK_ = true;
  sendRows(y0, y1);
  xcb_flush(d_->conn);
  // PutImage has no reply, so a connection that broke while sending shows only in its error state.
  if (!reachable()) return ErrParentGone();
  return {};
}

support::Error x11Window::resize(native::Size size) {
  if (!reachable()) return ErrParentGone();
  if (size.Width == width_ && size.Height == height_) return {};
  width_ = size.Width;
  height_ = size.Height;
  // The buffer's byte count alone would miss some resizes: 200 by 100 and 100 by 200 both need
  // 80000 bytes at four bytes per pixel. Clearing the flag forces a full conversion.
  frameOK_ = false;
  const uint32_t values[] = {static_cast<uint32_t>(width_), static_cast<uint32_t>(height_)};
  xcb_configure_window(d_->conn, id_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
  xcb_flush(d_->conn);
  if (!reachable()) return ErrParentGone();
  return {};
}

// Asks the server, because the child can be destroyed along with its parent while the connection
// still works. This costs a round trip, unlike reachable().
bool x11Window::alive() {
  if (dead_ || !d_) return false;
  auto cookie = xcb_get_window_attributes(d_->conn, id_);
  xcbPtr<xcb_get_window_attributes_reply_t> r(
      xcb_get_window_attributes_reply(d_->conn, cookie, nullptr));
  return r != nullptr;
}

support::Error x11Window::setVisible(bool visible) {
  if (!reachable()) return ErrParentGone();
  if (visible == visible_) return {};
  // The XEMBED_MAPPED flag says the same to an embedder that maps for us.
  const uint32_t info[] = {0, visible ? 1u : 0u};
  xcb_change_property(d_->conn, XCB_PROP_MODE_REPLACE, id_, d_->atoms.embedInfo,
                      d_->atoms.embedInfo, 32, 2, info);
  if (visible) {
    xcb_map_window(d_->conn, id_);
  } else {
    xcb_unmap_window(d_->conn, id_);
  }
  xcb_flush(d_->conn);
  if (!reachable()) return ErrParentGone();
  visible_ = visible;
  return {};
}

int x11Window::connectionFd() const {
  if (dead_ || !d_ || d_->broken()) return -1;
  return xcb_get_file_descriptor(d_->conn);
}

// May be called repeatedly, as the destructor does after an explicit close: once d_ is gone it
// returns at once.
void x11Window::close() {
  if (!d_) return;
  if (!dead_ && id_ && !d_->broken()) {
    xcb_destroy_window(d_->conn, id_);
    // The round trip makes the destroy reach the server before the
    // connection goes.
    xcbPtr<xcb_get_input_focus_reply_t> r(
        xcb_get_input_focus_reply(d_->conn, xcb_get_input_focus(d_->conn), nullptr));
  }
  dead_ = true;
  // The map lives inside the display, so the entry has to go before the reset.
  d_->windows.erase(id_);
  d_.reset();
}

}  // namespace native
