// Small helpers over libxcb shared by the window and the clipboard owner.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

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

// xcb_generate_id's failure value.
inline constexpr uint32_t kNoID = 0xFFFFFFFFu;

// The screen whose root is `root`, or null.
const xcb_screen_t* screenOfRoot(xcb_connection_t* c, xcb_window_t root);
// The screen with this number, or null.
const xcb_screen_t* screenNumber(xcb_connection_t* c, int number);

}  // namespace native
