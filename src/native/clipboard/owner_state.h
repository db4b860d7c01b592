// The clipboard owner's record, shared by the owner's lifecycle code and the
// code that answers selection requests on its serving thread.
#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace native {

struct x11ClipboardOwner : std::enable_shared_from_this<x11ClipboardOwner> {
  xcb_connection_t* conn = nullptr;
  xcb_window_t win = 0;
  struct {
    xcb_atom_t clipboard = 0;
    xcb_atom_t utf8 = 0;
    xcb_atom_t targets = 0;
    xcb_atom_t text = 0;
  } atoms;
  std::thread thread;

  // Under clipboardMutex():
  std::string text;
  bool closed = false;
  // Waiting in the retired list to be joined and disconnected.
  bool listed = false;
  // Left behind in a forked child, its descriptor closed there.
  bool forgotten = false;
};

// The one process-wide clipboard lock.
std::mutex& clipboardMutex();

// Answers one SelectionRequest (serving thread; takes the lock only to read
// the text).
void supplyRequest(x11ClipboardOwner& o, const xcb_selection_request_event_t& r);

}  // namespace native
