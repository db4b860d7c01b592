/*
 * Owns an X connection and the top-level window an editor embeds its own window into, and plays
 * the host's side of XEMBED. Events reach handle() through Dispatch(), which the run loop's watch,
 * Sync() and WaitFor() call. Requests that wait for a reply can leave events in xcb's memory, so
 * keepQueued() moves them to pending_ and writes wake_ to bring the loop back although the socket
 * is quiet. handle() adopts the child, feeds the damage record, passes focus on and calls the
 * owner's callbacks.
 */
#include "host/window/host_window.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/damage.h>

#include <cstdlib>
#include <cstring>

#include "host/fd_watch.h"
#include "support/format.h"

namespace hostwin {

namespace {

// XEMBED message numbers (second data word of an "_XEMBED" message).
constexpr uint32_t kEmbeddedNotify = 0;
constexpr uint32_t kWindowActivate = 1;
constexpr uint32_t kWindowDeactivate = 2;
constexpr uint32_t kRequestFocus = 3;
constexpr uint32_t kFocusIn = 4;
constexpr uint32_t kFocusCurrent = 0;
constexpr uint32_t kProtocolVersion = 0;

// SUBSTRUCTURE_NOTIFY is what reports the child being created, reparented, resized and destroyed;
// STRUCTURE_NOTIFY reports the same kind of change to this window itself.
constexpr uint32_t kEventMask = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE;

// Focus events a host reacts to: not the ones a keyboard grab causes, and
// not focus moving between the top-level and its own child.
bool realFocusChange(const xcb_focus_in_event_t& e) {
  return e.mode != XCB_NOTIFY_MODE_GRAB && e.mode != XCB_NOTIFY_MODE_UNGRAB &&
         e.detail != XCB_NOTIFY_DETAIL_INFERIOR && e.detail != XCB_NOTIFY_DETAIL_POINTER;
}

}  // namespace

const support::Error& ErrNoDisplay() {
  static const support::Error e = support::newError("no X display");
  return e;
}

support::Error HostWindow::Open(const WindowOptions& o, std::unique_ptr<HostWindow>* out) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) {
    return support::errorf("%w (DISPLAY is not set)", ErrNoDisplay());
  }
  // X carries sizes in 16 bits; up to 0x7FFF the narrowing casts below lose nothing.
  if (o.width <= 0 || o.height <= 0 || o.width > 0x7FFF || o.height > 0x7FFF) {
    return support::errorf("bad window size %d x %d", o.width, o.height);
  }
  std::unique_ptr<HostWindow> w(new HostWindow);
  int screenIndex = 0;
  w->conn_ = xcb_connect(nullptr, &screenIndex);
  // xcb_connect returns an object even when it fails. The destructor of w disconnects it, and
  // Destroy() sends nothing because broken() holds.
  if (xcb_connection_has_error(w->conn_)) {
    return support::errorf("%w (cannot connect to %q)", ErrNoDisplay(), std::string(display));
  }
  auto it = xcb_setup_roots_iterator(xcb_get_setup(w->conn_));
  for (int i = 0; i < screenIndex && it.rem; ++i) xcb_screen_next(&it);
  w->screen_ = it.data;
  w->managed_ = o.managed;
  w->width_ = o.width;
  w->height_ = o.height;
  w->embed_ = w->atom("_XEMBED");
  w->protocols_ = w->atom("WM_PROTOCOLS");
  w->deleteWindow_ = w->atom("WM_DELETE_WINDOW");

  // No background: the server paints nothing of its own, so the only
  // drawing damage reports is the editor's.
  w->id_ = xcb_generate_id(w->conn_);
  // The values must follow the mask bits from lowest to highest: back pixmap, border pixel,
  // override-redirect, event mask. An override-redirect of 1 keeps the window manager away from an
  // unmanaged window.
  const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, o.managed ? 0u : 1u, kEventMask};
  const int16_t x = o.managed ? 0 : static_cast<int16_t>(o.x);
  const int16_t y = o.managed ? 0 : static_cast<int16_t>(o.y);
  xcb_create_window(
      w->conn_, XCB_COPY_FROM_PARENT, w->id_, w->screen_->root, x, y,
      static_cast<uint16_t>(o.width), static_cast<uint16_t>(o.height), 0,
      XCB_WINDOW_CLASS_INPUT_OUTPUT, w->screen_->root_visual,
      XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
      values);
  xcb_change_property(w->conn_, XCB_PROP_MODE_REPLACE, w->id_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      static_cast<uint32_t>(o.title.size()), o.title.data());
  // With this property the window manager asks for a close by message, which ends in
  // onCloseRequest, instead of cutting the connection.
  xcb_change_property(w->conn_, XCB_PROP_MODE_REPLACE, w->id_, w->protocols_, XCB_ATOM_ATOM, 32, 1,
                      &w->deleteWindow_);
  w->setSizeHints();
  xcb_map_window(w->conn_, w->id_);
  // Waits until the server has worked through the requests above, so that the check below sees a
  // connection lost on the way.
  w->Sync();
  if (xcb_connection_has_error(w->conn_)) return support::errorf("the X connection failed");
  *out = std::move(w);
  return {};
}

HostWindow::~HostWindow() {
  unserve();
  if (wake_ >= 0) ::close(wake_);
  pending_.clear();
  Destroy();
  xcb_disconnect(conn_);
}

// Creates the atom if the server does not know it yet; 0 when the request fails.
xcb_atom_t HostWindow::atom(const char* name) {
  xcbPtr<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
      conn_, xcb_intern_atom(conn_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return r ? r->atom : 0;
}

bool HostWindow::broken() const { return xcb_connection_has_error(conn_) != 0; }

void HostWindow::setSizeHints() {
  // WM_NORMAL_HINTS: flags, then x, y, width, height, min, max, ... (18
  // words); PMinSize | PMaxSize with both the editor's size keeps window
  // managers from offering a resize the editor would refuse.
  uint32_t hints[18] = {};
  // Bits 4 and 5 are PMinSize and PMaxSize; words 5 and 6 hold the minimum, 7 and 8 the maximum.
  hints[0] = (1u << 4) | (1u << 5);
  hints[5] = hints[7] = static_cast<uint32_t>(width_);
  hints[6] = hints[8] = static_cast<uint32_t>(height_);
  xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, id_, XCB_ATOM_WM_NORMAL_HINTS,
                      XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
}

// Works once per window: watch_ stays set after unserve(), so a later call does nothing. The
// window holds its own reference on the loop until unserve().
void HostWindow::Serve(vst3::IRunLoop* loop) {
  if (watch_ || loop == nullptr || lost_) return;
  watch_ = host::fdWatch::create([this] { Dispatch(); });
  loop->vtbl->addRef(loop);
  loop_ = loop;
  // One handler serves both descriptors, as Dispatch() empties the eventfd as well as the socket.
  loop->vtbl->registerEventHandler(loop, watch_->handler(), xcb_get_file_descriptor(conn_));
  wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_ >= 0) loop->vtbl->registerEventHandler(loop, watch_->handler(), wake_);
  // Events kept before wake_ existed never signalled it; keepQueued() at the end of this round
  // trip does.
  if (!pending_.empty()) roundTrip();
}

// Clearing loop_ makes a second call do nothing, as when the destructor follows a lost connection.
void HostWindow::unserve() {
  if (!loop_) return;
  watch_->disarm();
  loop_->vtbl->unregisterEventHandler(loop_, watch_->handler());
  loop_->vtbl->release(loop_);
  loop_ = nullptr;
}

// The focus itself is not used. The server answers requests in order, so this reply shows that the
// earlier ones are done and that their events have been read.
void HostWindow::roundTrip() {
  xcbPtr<xcb_get_input_focus_reply_t> r(
      xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
  keepQueued();
}

// Takes only what xcb has already read, without touching the socket. The eventfd stays readable
// until Dispatch() reads it, so the loop's next poll returns at once.
void HostWindow::keepQueued() {
  while (xcb_generic_event_t* raw = xcb_poll_for_queued_event(conn_)) pending_.emplace_back(raw);
  if (!pending_.empty() && wake_ >= 0) {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
  }
}

void HostWindow::Dispatch() {
  // Cleared before the events are handled, so a write made by a handler below survives and causes
  // another round. The descriptor is non-blocking: with nothing written, the read just fails.
  if (wake_ >= 0) {
    uint64_t count;
    [[maybe_unused]] ssize_t n = ::read(wake_, &count, sizeof count);
  }
  // Handlers may make round trips that queue more.
  while (!pending_.empty()) {
    // Taken out of the queue before it is handled, because handle() may append to pending_.
    xcbPtr<xcb_generic_event_t> ev = std::move(pending_.front());
    pending_.pop_front();
    handle(ev.get());
  }
  while (xcb_generic_event_t* raw = xcb_poll_for_event(conn_)) {
    xcbPtr<xcb_generic_event_t> ev(raw);
    handle(ev.get());
  }
  if (broken() && !lost_) {
    // Set before the callback, so the loss is reported once even if the callback dispatches again.
    lost_ = true;
    unserve();
    if (onConnectionLost) onConnectionLost();
  }
}

void HostWindow::Sync() {
  roundTrip();
  Dispatch();
}

// Polls the X socket itself, so the run loop's timers and other handlers do not run meanwhile. A
// deadline already past still gets one dispatch and one test of done.
bool HostWindow::WaitFor(const std::function<bool()>& done, TimePoint deadline) {
  for (;;) {
    Dispatch();
    if (done()) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline || broken()) return false;
    pollfd p{xcb_get_file_descriptor(conn_), POLLIN, 0};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    ::poll(&p, 1, static_cast<int>(left));
  }
}

bool HostWindow::Resize(int32_t width, int32_t height) {
  if (destroyed_ || broken() || width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF) {
    return false;
  }
  width_ = width;
  height_ = height;
  // Goes before the configure request: the old hints pin the window to its old size, and a window
  // manager could hold it there.
  setSizeHints();
  const uint32_t size[] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
  xcb_configure_window(conn_, id_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
  roundTrip();
  // True means the request went through, not that the size was granted; a different size chosen by
  // the window manager arrives as a ConfigureNotify and replaces width_ and height_.
  return !broken();
}

void HostWindow::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // The server removes a client's windows when its connection ends, so nothing is left to send.
  if (broken()) return;
  xcb_destroy_window(conn_, id_);
  roundTrip();
}

bool HostWindow::TrackDamage() {
  if (damageId_ != 0) return true;
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn_, &xcb_damage_id);
  if (ext == nullptr || !ext->present) return false;
  // The version must be asked for before any other request of the
  // extension.
  xcbPtr<xcb_damage_query_version_reply_t> v(
      xcb_damage_query_version_reply(conn_, xcb_damage_query_version(conn_, 1, 1), nullptr));
  if (!v) return false;
  // The server assigns extension event numbers at run time, hence the offset from first_event.
  damageEvent_ = static_cast<uint8_t>(ext->first_event + XCB_DAMAGE_NOTIFY);
  damageId_ = xcb_generate_id(conn_);
  // Raw rectangles report every drawing operation. The other levels report only growth of the
  // damaged area, so a second cover of the same rows would go unseen.
  xcb_damage_create(conn_, damageId_, id_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
  // A new damage object reports the whole window once; that is not drawing.
  Sync();
  damage_.reset();
  return true;
}

// Embedding is announced before activation, and a window that is already active tells the new
// child at once, since no further FocusIn may come.
void HostWindow::adopt(xcb_window_t child, Rect geometry) {
  child_ = child;
  childFocused_ = false;
  damage_.setChild(geometry);
  sendEmbed(kEmbeddedNotify, 0, id_, kProtocolVersion);
  if (active_) sendEmbed(kWindowActivate);
}

void HostWindow::sendEmbed(uint32_t message, uint32_t detail, uint32_t data1, uint32_t data2) {
  if (child_ == 0) return;
  xcb_client_message_event_t m = {};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = child_;
  m.type = embed_;
  m.data.data32[0] = XCB_CURRENT_TIME;
  m.data.data32[1] = message;
  m.data.data32[2] = detail;
  m.data.data32[3] = data1;
  m.data.data32[4] = data2;
  // SendEvent reads 32 bytes: the record must be the whole of them.
  static_assert(sizeof(m) == 32);
  // With an empty event mask the server delivers the message to the client that created the child
  // window, which is the editor.
  xcb_send_event(conn_, 0, child_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
  // No reply is awaited, so without the flush the message could stay in xcb's output buffer.
  xcb_flush(conn_);
}

void HostWindow::handleEmbed(const xcb_client_message_event_t& e) {
  if (e.data.data32[1] != kRequestFocus || child_ == 0) return;
  // The host keeps nothing of its own to type into: the keyboard goes to
  // the editor itself, and the keys it does not use come back up here.
  childFocused_ = true;
  xcb_set_input_focus(conn_, XCB_INPUT_FOCUS_PARENT, child_, XCB_CURRENT_TIME);
  sendEmbed(kFocusIn, kFocusCurrent);
}

void HostWindow::handle(const xcb_generic_event_t* ev) {
  // The top bit marks an event made with SendEvent; it is dropped for the comparison and read
  // again for onKey.
  const uint8_t type = ev->response_type & 0x7F;
  if (damageId_ != 0 && type == damageEvent_) {
    const auto& d = *reinterpret_cast<const xcb_damage_notify_event_t*>(ev);
    damage_.add({d.area.x, d.area.y, d.area.width, d.area.height},
                std::chrono::steady_clock::now());
    return;
  }
  switch (type) {
    case XCB_CREATE_NOTIFY: {
      const auto& e = *reinterpret_cast<const xcb_create_notify_event_t*>(ev);
      if (e.parent == id_ && e.window != id_) adopt(e.window, {e.x, e.y, e.width, e.height});
      return;
    }
    case XCB_REPARENT_NOTIFY: {
      const auto& e = *reinterpret_cast<const xcb_reparent_notify_event_t*>(ev);
      if (e.parent == id_ && e.window != id_) {
        // A ReparentNotify carries no size, so it is asked for; the reply is null if the window
        // has gone in the meantime.
        xcbPtr<xcb_get_geometry_reply_t> g(
            xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, e.window), nullptr));
        keepQueued();
        if (g) adopt(e.window, {g->x, g->y, g->width, g->height});
      } else if (e.window == child_) {
        child_ = 0;
      }
      return;
    }
    case XCB_CONFIGURE_NOTIFY: {
      const auto& e = *reinterpret_cast<const xcb_configure_notify_event_t*>(ev);
      if (e.window == child_) {
        // Position is relative to this window, as are the damage rectangles it is compared with.
        damage_.setChild({e.x, e.y, e.width, e.height});
      } else if (e.window == id_) {
        width_ = e.width;
        height_ = e.height;
      }
      return;
    }
    case XCB_DESTROY_NOTIFY: {
      const auto& e = *reinterpret_cast<const xcb_destroy_notify_event_t*>(ev);
      if (e.window == child_) child_ = 0;
      // Keeps Destroy() from sending a request for a window that no longer exists.
      if (e.window == id_) destroyed_ = true;
      return;
    }
    case XCB_FOCUS_IN: {
      const auto& e = *reinterpret_cast<const xcb_focus_in_event_t*>(ev);
      if (e.event != id_ || !realFocusChange(e)) return;
      active_ = true;
      sendEmbed(kWindowActivate);
      // Virtual details mean the focus already lies in the child.
      const bool onUs =
          e.detail != XCB_NOTIFY_DETAIL_VIRTUAL && e.detail != XCB_NOTIFY_DETAIL_NONLINEAR_VIRTUAL;
      // The focus landed on this window itself, for example when the user switches back to it, so
      // it is handed to a child that had asked for it earlier.
      if (onUs && childFocused_ && child_ != 0) {
        xcb_set_input_focus(conn_, XCB_INPUT_FOCUS_PARENT, child_, XCB_CURRENT_TIME);
        sendEmbed(kFocusIn, kFocusCurrent);
      }
      return;
    }
    case XCB_FOCUS_OUT: {
      const auto& e = *reinterpret_cast<const xcb_focus_out_event_t*>(ev);
      if (e.event != id_ || !realFocusChange(e)) return;
      // childFocused_ is left alone, so the next FocusIn can return the keyboard to the child.
      active_ = false;
      sendEmbed(kWindowDeactivate);
      return;
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
      const auto& e = *reinterpret_cast<const xcb_key_press_event_t*>(ev);
      if (e.event != id_ || !onKey) return;
      // The last value tells a key passed on by a client through SendEvent from one the server
      // delivered.
      onKey({type == XCB_KEY_PRESS, e.detail, e.state, e.time, (ev->response_type & 0x80) != 0});
      return;
    }
    case XCB_CLIENT_MESSAGE: {
      const auto& e = *reinterpret_cast<const xcb_client_message_event_t*>(ev);
      if (e.window != id_ || e.format != 32) return;
      if (e.type == embed_) {
        handleEmbed(e);
      } else if (e.type == protocols_ && e.data.data32[0] == deleteWindow_ && onCloseRequest) {
        onCloseRequest();
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace hostwin
