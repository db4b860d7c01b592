// The process-wide clipboard owner: creation, taking the selection, the
// serving thread, retirement, and the stop at library unload.
//
// Stopping a thread that blocks in xcb_wait_for_event: libxcb has no way to
// wake it, and disconnecting under it would free the connection it reads.
// Retiring an owner therefore shuts its socket down (shutdown(2) wakes the
// blocked read with end-of-file, libxcb marks the connection failed and
// xcb_wait_for_event returns null); the thread then leaves its loop, and
// whoever reaps the owner later joins the thread first and disconnects
// after. Every owner is, at any time, either the current one or in the
// retired list, so none is lost unjoined.
//
// A forked child shares the owners' sockets with its parent but has none of
// their threads: shutting a socket down (xcb_disconnect does too) would end
// the parent's clipboard, and joining would wait for a thread that is not
// there. The child therefore forgets every owner at fork, without touching
// its connection, and starts its own at its first copy.
#include "native/clipboard/owner.h"

#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <array>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

#include "native/clipboard/owner_state.h"
#include "native/window/sigpipe_guard.h"
#include "native/window/xcb_util.h"

namespace native {

namespace {

const support::Error& errRefused() {
  static const support::Error e = support::newError("native: clipboard ownership refused");
  return e;
}

class clipboardRegistry {
 public:
  constexpr clipboardRegistry() = default;
  // Runs at library unload (dlclose after the host's module exit) and at
  // process exit: the serving thread must be gone before its code is.
  ~clipboardRegistry();

  std::mutex mu;
  std::shared_ptr<x11ClipboardOwner> current;
  std::vector<std::shared_ptr<x11ClipboardOwner>> retired;
  bool finished = false;
};

constinit clipboardRegistry registry;

// The lock is held across fork, so that the child's copy of the registry is
// whole and its lock free.
void beforeFork() { registry.mu.lock(); }
void afterForkParent() { registry.mu.unlock(); }
void afterForkChild() {
  // Kept reachable and never destroyed: an owner's destructor would meet
  // a joinable thread object whose thread does not exist here.
  static std::vector<std::shared_ptr<x11ClipboardOwner>>* forgotten = nullptr;
  if (!forgotten) forgotten = new std::vector<std::shared_ptr<x11ClipboardOwner>>;
  if (registry.current) forgotten->push_back(std::move(registry.current));
  for (auto& o : registry.retired) forgotten->push_back(std::move(o));
  registry.retired.clear();
  // Closing the child's copy of each descriptor leaves the parent's socket
  // as it is. The connections stay allocated and unused.
  for (auto& o : *forgotten) {
    if (o->conn && !o->forgotten) close(xcb_get_file_descriptor(o->conn));
    o->forgotten = true;
  }
  registry.mu.unlock();
}

// Lock held.
void watchForks() {
  static bool watching = false;
  if (watching) return;
  watching = pthread_atfork(beforeFork, afterForkParent, afterForkChild) == 0;
}

// Lock held.
void retireLocked(x11ClipboardOwner& o) {
  o.closed = true;
  o.text.clear();
  if (!o.listed) {
    o.listed = true;
    registry.retired.push_back(o.shared_from_this());
  }
  if (registry.current.get() == &o) registry.current.reset();
  if (o.conn) shutdown(xcb_get_file_descriptor(o.conn), SHUT_RDWR);
}

// Lock not held: joins and disconnects the owners retired so far.
void reap(std::vector<std::shared_ptr<x11ClipboardOwner>> owners) {
  for (auto& o : owners) {
    if (o->thread.joinable()) o->thread.join();
    if (o->conn) {
      xcb_disconnect(o->conn);
      o->conn = nullptr;
    }
  }
}

std::vector<std::shared_ptr<x11ClipboardOwner>> takeRetired() {
  std::lock_guard<std::mutex> lk(registry.mu);
  std::vector<std::shared_ptr<x11ClipboardOwner>> out;
  out.swap(registry.retired);
  return out;
}

clipboardRegistry::~clipboardRegistry() {
  std::vector<std::shared_ptr<x11ClipboardOwner>> owners;
  {
    std::lock_guard<std::mutex> lk(mu);
    finished = true;
    if (current) retireLocked(*current);
    owners.swap(retired);
  }
  reap(std::move(owners));
}

void serve(x11ClipboardOwner* o) {
  for (;;) {
    xcbPtr<xcb_generic_event_t> ev(xcb_wait_for_event(o->conn));
    if (!ev) break;
    const uint8_t type = ev->response_type & 0x7F;
    if (type == XCB_SELECTION_REQUEST) {
      supplyRequest(*o, *reinterpret_cast<const xcb_selection_request_event_t*>(ev.get()));
    } else if (type == XCB_SELECTION_CLEAR) {
      auto& e = *reinterpret_cast<const xcb_selection_clear_event_t*>(ev.get());
      if (e.owner != o->win || e.selection != o->atoms.clipboard) continue;
      std::lock_guard<std::mutex> lk(registry.mu);
      if (o->closed) continue;
      xcbPtr<xcb_get_selection_owner_reply_t> r(xcb_get_selection_owner_reply(
          o->conn, xcb_get_selection_owner(o->conn, o->atoms.clipboard), nullptr));
      // A clear older than our latest SetSelectionOwner: we still own it.
      if (r && r->owner == o->win) continue;
      retireLocked(*o);
    }
  }
  std::lock_guard<std::mutex> lk(registry.mu);
  o->closed = true;
  o->text.clear();
  if (!o->listed) {
    o->listed = true;
    registry.retired.push_back(o->shared_from_this());
  }
  if (registry.current.get() == o) registry.current.reset();
}

support::Error createOwner(std::shared_ptr<x11ClipboardOwner>& out) {
  support::Error err;
  int screenNum = 0;
  xcb_connection_t* c = connectX11(&screenNum, err);
  if (!c) return err;
  auto o = std::make_shared<x11ClipboardOwner>();
  o->conn = c;
  static constexpr std::array<std::string_view, 4> names = {"CLIPBOARD", "UTF8_STRING", "TARGETS",
                                                            "TEXT"};
  std::array<xcb_intern_atom_cookie_t, 4> cookies;
  for (size_t i = 0; i < names.size(); ++i)
    cookies[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(names[i].size()), names[i].data());
  std::array<xcb_atom_t*, 4> slots = {&o->atoms.clipboard, &o->atoms.utf8, &o->atoms.targets,
                                      &o->atoms.text};
  for (size_t i = 0; i < names.size(); ++i) {
    xcb_generic_error_t* raw = nullptr;
    xcbPtr<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, cookies[i], &raw));
    xcbPtr<xcb_generic_error_t> e(raw);
    if (!r && !err) err = requestError("InternAtom", e.get());
    if (r) *slots[i] = r->atom;
  }
  const xcb_screen_t* screen = screenNumber(c, screenNum);
  if (!err && !screen) err = support::newError("native: X11 default screen not found");
  if (!err) {
    o->win = xcb_generate_id(c);
    if (o->win == kNoID) err = support::newError("native: X11 resource ids exhausted");
  }
  if (!err) {
    const uint32_t values[] = {1};
    auto cookie = xcb_create_window_checked(c, 0, o->win, screen->root, -1, -1, 1, 1, 0,
                                            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                                            XCB_CW_OVERRIDE_REDIRECT, values);
    xcbPtr<xcb_generic_error_t> e(xcb_request_check(c, cookie));
    if (e || xcb_connection_has_error(c)) err = requestError("CreateWindow", e.get());
  }
  if (err) {
    xcb_disconnect(c);
    o->conn = nullptr;
    return err;
  }
  out = std::move(o);
  return {};
}

// Lock held.
support::Error startOwner(std::shared_ptr<x11ClipboardOwner>& out) {
  watchForks();
  std::shared_ptr<x11ClipboardOwner> o;
  if (support::Error e = createOwner(o)) return e;
  // The thread starts with every signal blocked: a host's signals belong
  // to its own threads, and a SIGPIPE from a dead server must not kill it.
  const sigset_t old = blockAllSignals();
  try {
    o->thread = std::thread(serve, o.get());
  } catch (const std::system_error&) {
    restoreSignals(old);
    xcb_disconnect(o->conn);
    o->conn = nullptr;
    return support::newError("native: cannot start the clipboard thread");
  }
  restoreSignals(old);
  pthread_setname_np(o->thread.native_handle(), "native-clip");
  out = std::move(o);
  return {};
}

// Lock held.
support::Error takeLocked(std::string_view text) {
  if (registry.finished) return errRefused();
  for (int attempt = 0;; ++attempt) {
    const bool existed = registry.current != nullptr;
    if (!existed) {
      if (support::Error e = startOwner(registry.current)) return e;
    }
    std::shared_ptr<x11ClipboardOwner> o = registry.current;
    xcb_set_selection_owner(o->conn, o->win, o->atoms.clipboard, XCB_CURRENT_TIME);
    xcb_generic_error_t* raw = nullptr;
    xcbPtr<xcb_get_selection_owner_reply_t> r(xcb_get_selection_owner_reply(
        o->conn, xcb_get_selection_owner(o->conn, o->atoms.clipboard), &raw));
    xcbPtr<xcb_generic_error_t> e(raw);
    if (r && r->owner == o->win) {
      o->text.assign(text);
      return {};
    }
    retireLocked(*o);
    // An owner whose connection died since the last copy: try once afresh.
    if (!r && existed && attempt == 0) continue;
    return errRefused();
  }
}

}  // namespace

std::mutex& clipboardMutex() { return registry.mu; }

support::Error takeClipboard(std::string_view text) {
  support::Error err;
  {
    std::lock_guard<std::mutex> lk(registry.mu);
    err = takeLocked(text);
  }
  reap(takeRetired());
  return err;
}

}  // namespace native
