// Small helpers over libxcb shared by the window and the clipboard owner.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>

#include "support/error.h"

namespace native {

struct xcbFree {
  void operator()(void* p) const { std::free(p); }
};
// Replies, events and errors from libxcb are malloc'ed by it.
template <class T>
using xcbPtr = std::unique_ptr<T, xcbFree>;

// Connects to the display named by the environment. On failure the
// connection is already released and the result is null.
xcb_connection_t* connectX11(int* screen, support::Error& err);

// "native: X11 <request> failed: error <code>", from an error reply (or,
// without one, from a broken connection).
support::Error requestError(const char* request, const xcb_generic_error_t* e);

// Waits for a checked request's result; false on an error reply and when the
// connection is broken (libxcb then reports no error at all).
bool requestOK(xcb_connection_t* c, xcb_void_cookie_t cookie);

// SendEvent carries exactly 32 bytes of event, and xcb_send_event reads that
// many from whatever it is given: shorter records (SelectionNotify is 24,
// Expose 20) would hand the bytes after them to another program. Every event
// goes out through this, copied into a zeroed record of the full size.
inline constexpr size_t kSentEventSize = 32;
template <class Ev>
xcb_void_cookie_t sendEvent(xcb_connection_t* c, xcb_window_t to, uint32_t mask, const Ev& ev) {
  static_assert(std::is_trivially_copyable_v<Ev> && sizeof(Ev) <= kSentEventSize);
  char record[kSentEventSize] = {};
  std::memcpy(record, &ev, sizeof ev);
  return xcb_send_event(c, 0, to, mask, record);
}

// xcb_generate_id's failure value.
inline constexpr uint32_t kNoID = 0xFFFFFFFFu;

// The screen whose root is `root`, or null.
const xcb_screen_t* screenOfRoot(xcb_connection_t* c, xcb_window_t root);
// The screen with this number, or null.
const xcb_screen_t* screenNumber(xcb_connection_t* c, int number);

}  // namespace native
