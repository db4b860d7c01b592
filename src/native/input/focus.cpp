// Pointer grabs, keyboard focus and the XEMBED messages of the embedder.
#include <xcb/xcb.h>

#include "native/window/x11_window.h"
#include "native/window/xcb_util.h"

namespace native {

namespace {

// XEMBED message numbers (second data word).
constexpr uint32_t kEmbeddedNotify = 0;
constexpr uint32_t kWindowDeactivate = 2;
constexpr uint32_t kRequestFocus = 3;
constexpr uint32_t kFocusIn = 4;
constexpr uint32_t kFocusOut = 5;

}  // namespace

void x11Window::handleEmbed(const xcb_client_message_event_t& e) {
  const uint32_t message = e.data.data32[1];
  Event f;
  switch (message) {
    case kEmbeddedNotify:
      embedder_ = e.data.data32[3];
      return;
    case kWindowDeactivate:
    case kFocusOut:
      f.Kind = EventFocusOut;
      deliver(f);
      return;
    case kFocusIn:
      if (!takesInput()) return;
      f.Kind = EventFocusIn;
      deliver(f);
      return;
    default:
      return;
  }
}

bool x11Window::capture() {
  if (!d_ || dead_) return false;
  auto cookie = xcb_grab_pointer(
      d_->conn, 0, id_, XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_BUTTON_MOTION,
      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
  xcb_generic_error_t* raw = nullptr;
  xcbPtr<xcb_grab_pointer_reply_t> r(xcb_grab_pointer_reply(d_->conn, cookie, &raw));
  xcbPtr<xcb_generic_error_t> err(raw);
  return r && !err && r->status == XCB_GRAB_STATUS_SUCCESS;
}

void x11Window::releaseCapture() {
  if (!d_ || dead_) return;
  xcb_ungrab_pointer(d_->conn, XCB_CURRENT_TIME);
  xcb_flush(d_->conn);
}

void x11Window::focus() {
  if (!d_ || dead_) return;
  if (embedder_ != 0) {
    xcb_client_message_event_t m = {};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = embedder_;
    m.type = d_->atoms.embed;
    m.data.data32[0] = XCB_CURRENT_TIME;
    m.data.data32[1] = kRequestFocus;
    sendEvent(d_->conn, embedder_, XCB_EVENT_MASK_NO_EVENT, m);
  } else {
    xcb_set_input_focus(d_->conn, XCB_INPUT_FOCUS_PARENT, id_, XCB_CURRENT_TIME);
  }
  xcb_flush(d_->conn);
}

}  // namespace native
