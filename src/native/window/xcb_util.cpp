/*
 * Reduces libxcb's two failure channels, error replies and the connection's own error state, to
 * one result for the caller. Connecting yields either a usable connection or an error text. The
 * screen lookups walk the setup data received at connection time, so they need no round trip, and
 * their pointers are valid only while the connection lives.
 */
#include "native/window/xcb_util.h"

#include "support/format.h"

namespace native {

namespace {

const char* connectReason(int code) {
  switch (code) {
    case XCB_CONN_CLOSED_EXT_NOTSUPPORTED:
      return "extension not supported";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
      return "out of memory";
    case XCB_CONN_CLOSED_REQ_LEN_EXCEED:
      return "request too long";
    case XCB_CONN_CLOSED_PARSE_ERR:
      return "invalid display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return "no such screen";
    case XCB_CONN_CLOSED_FDPASSING_FAILED:
      return "file descriptor passing failed";
    default:
      return "connection refused or lost";
  }
}

}  // namespace

xcb_connection_t* connectX11(int* screen, support::Error& err) {
  xcb_connection_t* c = xcb_connect(nullptr, screen);
  // xcb_connect returns a non-null object even on failure, so the error state must be tested, not
  // the pointer.
  if (int code = xcb_connection_has_error(c)) {
    // libxcb hands out a static error connection that disconnect ignores.
    xcb_disconnect(c);
    const char* name = std::getenv("DISPLAY");
    err = support::errorf("native: cannot connect to X server %q: %s", name ? name : "",
                          connectReason(code));
    return nullptr;
  }
  return c;
}

support::Error requestError(const char* request, const xcb_generic_error_t* e) {
  if (!e) return support::errorf("native: X11 %s failed: connection lost", request);
  return support::errorf("native: X11 %s failed: error %d", request, e->error_code);
}

// The cookie must come from a checked request; errors of unchecked ones arrive in the event queue
// instead.
bool requestOK(xcb_connection_t* c, xcb_void_cookie_t cookie) {
  xcbPtr<xcb_generic_error_t> e(xcb_request_check(c, cookie));
  return !e && !xcb_connection_has_error(c);
}

const xcb_screen_t* screenOfRoot(xcb_connection_t* c, xcb_window_t root) {
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it)) {
    if (it.data->root == root) return it.data;
  }
  return nullptr;
}

const xcb_screen_t* screenNumber(xcb_connection_t* c, int number) {
  int i = 0;
  for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it), ++i) {
    // Numbers count from 0 in setup order; a negative or too large one matches nothing.
    if (i == number) return it.data;
  }
  return nullptr;
}

}  // namespace native
