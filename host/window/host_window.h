// The host's top-level X11 window that a plug-in editor embeds into, on a
// connection of its own, with the embedder's side of XEMBED as a host
// needs it:
//  - its id is the parent passed to IPlugView::attached;
//  - when a child window appears it is told EMBEDDED_NOTIFY, so it asks
//    for focus with REQUEST_FOCUS, which the host answers by giving the
//    child the keyboard focus (SetInputFocus) and FOCUS_IN;
//  - the top-level gaining or losing the focus (from the window manager)
//    is passed on as WINDOW_ACTIVATE / WINDOW_DEACTIVATE, and a child that
//    had the focus gets it back on activation;
//  - it selects KeyPress and KeyRelease, so the keys the editor does not
//    use and passes up to its parent arrive here (onKey);
//  - Resize is what the host's IPlugFrame::resizeView does to it.
//
// Managed windows are ordinary top-levels with a close button
// (WM_DELETE_WINDOW, reported through onCloseRequest) and a fixed size
// hint; unmanaged ones are override-redirect at a given place, above the
// others, which is what screenshots and tests want.
//
// Lifecycle: Open (connects to the display of the environment, creates and
// maps the window) -> Serve(loop) -> ... -> destruction, which unregisters
// from the loop, destroys the window and disconnects. Destroy() destroys
// the X window early, as a host closing its window under a plug-in does.
//
// Threads: everything on the host's UI thread, the one that runs the loop.
// Callbacks run from Dispatch (and so from the loop's handler); they may
// call back into the window but must not destroy it.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/com.h"
#include "host/png/rgba_image.h"
#include "host/window/damage_rows.h"
#include "host/window/xcb_reply.h"
#include "support/error.h"
#include "vst3/view_interfaces.h"

namespace host {
class fdWatch;
}  // namespace host

namespace hostwin {

// Wrapped by Open's error when there is no display to connect to.
const support::Error& ErrNoDisplay();

struct WindowOptions {
  std::string title;
  int32_t width = 0;
  int32_t height = 0;
  bool managed = true;
  // Unmanaged windows only.
  int32_t x = 0;
  int32_t y = 0;
};

struct HostKey {
  bool press = false;
  uint8_t keycode = 0;
  uint16_t state = 0;
  xcb_timestamp_t time = 0;
  // Came through SendEvent: passed on by the editor.
  bool sent = false;
};

class HostWindow {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  static support::Error Open(const WindowOptions& options, std::unique_ptr<HostWindow>* out);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  xcb_connection_t* connection() const { return conn_; }
  xcb_window_t id() const { return id_; }
  // The embedded window, 0 when none.
  xcb_window_t child() const { return child_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  bool destroyed() const { return destroyed_; }
  // The connection failed (the server went away).
  bool broken() const;

  // Has its events read by `loop` (its descriptor as an event handler)
  // until destruction.
  void Serve(vst3::IRunLoop* loop);
  // Reads and handles every event that has arrived, without blocking.
  void Dispatch();
  // A round trip: the server has handled every request sent so far, and
  // the events it generated until then are handled.
  void Sync();
  // Handles events, blocking at most until `deadline`, until `done` holds.
  bool WaitFor(const std::function<bool()>& done, TimePoint deadline);

  // Resizes the window and waits until the server has done it, so that a
  // child resized next is never clipped by the old size. False when the
  // window is gone.
  bool Resize(int32_t width, int32_t height);
  void Destroy();

  // Reports drawing into the window and its children from now on; false
  // when the server lacks the DAMAGE extension.
  bool TrackDamage();
  void ResetDamage() { damage_.reset(); }
  const damageRows& damage() const { return damage_; }

  // The window's pixels as the server holds them.
  support::Error Capture(pngio::RgbaImage& out);

  std::function<void()> onCloseRequest;
  std::function<void(const HostKey&)> onKey;
  // Once, when the connection to the server fails; the window then stops
  // being served by the loop (its descriptor would read as hung up for
  // ever). The process should ignore SIGPIPE, as hosts do: libxcb writes
  // to a server that went away.
  std::function<void()> onConnectionLost;

 private:
  HostWindow() = default;
  void handle(const xcb_generic_event_t* ev);
  void handleEmbed(const xcb_client_message_event_t& e);
  void adopt(xcb_window_t child, Rect geometry);
  void sendEmbed(uint32_t message, uint32_t detail = 0, uint32_t data1 = 0, uint32_t data2 = 0);
  void setSizeHints();
  xcb_atom_t atom(const char* name);
  // A round trip of our own; events it brought in are kept for Dispatch
  // and the loop is woken for them (the socket will not be readable).
  void roundTrip();
  void unserve();
  // The same after any other reply.
  void keepQueued();

  xcb_connection_t* conn_ = nullptr;
  const xcb_screen_t* screen_ = nullptr;
  xcb_window_t id_ = 0;
  xcb_window_t child_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool managed_ = true;
  bool destroyed_ = false;
  bool active_ = false;
  bool childFocused_ = false;
  bool lost_ = false;
  xcb_atom_t embed_ = 0, protocols_ = 0, deleteWindow_ = 0;
  uint8_t damageEvent_ = 0;
  uint32_t damageId_ = 0;
  damageRows damage_;
  vst3::IRunLoop* loop_ = nullptr;
  host::ObjectRef<host::fdWatch> watch_;
  int wake_ = -1;  // eventfd
  std::deque<xcbPtr<xcb_generic_event_t>> pending_;
};

}  // namespace hostwin
