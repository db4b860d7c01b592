// The host's side of the X11 tests: its own connection, parent windows,
// XTEST input, bounded waiting, and helper processes (xclip, Xvfb).
//
// X tests need a display. Without DISPLAY they skip, unless
// CORVEL_REQUIRE_X=1 (set by the test command) makes that a failure.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>
#include <xcb/xcb.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "native/window.h"
#include "native/window/x11_window.h"
#include "native/window/xcb_util.h"

namespace xhost {

// Why X tests cannot run here, or nothing.
std::optional<std::string> missingDisplay();
bool displayRequired();

#define REQUIRE_X_DISPLAY()                           \
  do {                                                \
    if (auto why = ::xhost::missingDisplay()) {       \
      if (::xhost::displayRequired()) FAIL() << *why; \
      GTEST_SKIP() << *why;                           \
    }                                                 \
  } while (0)

template <class T>
struct freeReply {
  void operator()(T* p) const { std::free(p); }
};
template <class T>
using reply = std::unique_ptr<T, freeReply<T>>;

class Host;

// Gives the keyboard focus back to whatever is under the pointer, as the
// server has it at start, so later tests find the keyboard where they
// expect it.
void resetFocus(Host& x);

// Polls `done` until it holds or `limit` passes.
bool waitFor(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::milliseconds(3000));

class Host {
 public:
  Host();
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  xcb_connection_t* conn() const { return conn_; }
  // When the server could not be reached (the test has failed then), an
  // empty screen: no root, no depths, no visuals.
  const xcb_screen_t* screen() const { return screen_ ? screen_ : &noScreen_; }
  xcb_window_t root() const { return screen()->root; }
  bool ok() const { return conn_ && screen_ && !xcb_connection_has_error(conn_); }

  // A mapped top-level window at (x, y) with the given visual (0: the root
  // visual) and event mask; destroyed with the host.
  xcb_window_t makeParent(int w, int h, uint32_t eventMask = 0, xcb_visualid_t visual = 0,
                          uint8_t depth = 0, int x = 0, int y = 0);
  xcb_window_t makeInputOnly(int w, int h);
  // A visual of `depth` and class `cls`, or 0.
  xcb_visualid_t findVisual(uint8_t depth, uint8_t cls) const;

  void sync();
  xcb_atom_t atom(const char* name);
  // Events on the host's own connection.
  std::vector<std::unique_ptr<xcb_generic_event_t, freeReply<xcb_generic_event_t>>> drain();
  // Waits for an event matching `match`; returns a copy of it.
  std::optional<xcb_generic_event_t> waitEvent(
      const std::function<bool(const xcb_generic_event_t&)>& match,
      std::chrono::milliseconds limit = std::chrono::milliseconds(3000));

  // XTEST input; each call syncs so the server has generated the events.
  void motion(int rootX, int rootY);
  void button(uint8_t b, bool press);
  void key(uint8_t keycode, bool press);
  uint8_t keycodeOf(uint32_t keysym);
  // Presses and releases a lock key unless its state bit already matches.
  void setLock(uint32_t lockKeysym, uint16_t stateBit, bool on);
  uint16_t pointerState();

  std::string property(xcb_window_t w, xcb_atom_t prop, xcb_atom_t* type = nullptr,
                       uint8_t* format = nullptr);

 private:
  xcb_connection_t* conn_ = nullptr;
  const xcb_screen_t* screen_ = nullptr;
  static constexpr xcb_screen_t noScreen_{};
  std::vector<xcb_window_t> made_;
  std::vector<xcb_colormap_t> colormaps_;
  std::vector<std::unique_ptr<xcb_generic_event_t, freeReply<xcb_generic_event_t>>> pending_;
};

// The desktop's "Xft.dpi" on the shared server's root window, removed again
// when the test ends.
class desktopDPI {
 public:
  desktopDPI(Host& x, std::string_view resources) : x_(x) {
    xcb_change_property(x_.conn(), XCB_PROP_MODE_REPLACE, x_.root(), XCB_ATOM_RESOURCE_MANAGER,
                        XCB_ATOM_STRING, 8, static_cast<uint32_t>(resources.size()),
                        resources.data());
    x_.sync();
  }
  ~desktopDPI() {
    xcb_delete_property(x_.conn(), x_.root(), XCB_ATOM_RESOURCE_MANAGER);
    x_.sync();
  }
  desktopDPI(const desktopDPI&) = delete;
  desktopDPI& operator=(const desktopDPI&) = delete;

 private:
  Host& x_;
};

// The top-level window with WM_NAME `name` (such as the window of a
// corvel-host edit process), or 0.
xcb_window_t topLevelNamed(Host& x, const std::string& name);

// A recorded event stream from a window's handler.
struct Recorder {
  std::vector<native::Event> events;
  std::function<bool(const native::Event&)> used = [](const native::Event&) { return true; };
  native::Handler handler() {
    return [this](native::Window&, const native::Event& e) {
      events.push_back(e);
      return used(e);
    };
  }
  std::vector<native::Event> take() {
    auto out = std::move(events);
    events.clear();
    return out;
  }
};

// Pumps `w` until `done` holds for the recorder's events (bounded).
bool pumpUntil(native::Window& w, Recorder& r,
               const std::function<bool(const std::vector<native::Event>&)>& done);
bool hasKind(const std::vector<native::Event>& events, native::EventKind k);

inline native::x11Window* x11Of(native::Window& w) {
  return static_cast<native::x11Window*>(native::backendOf(w));
}
inline xcb_window_t childOf(native::Window& w) { return x11Of(w)->id(); }

// Opens a window of `size` in `parent` that records into `r`.
std::unique_ptr<native::Window> open(xcb_window_t parent, Recorder& r,
                                     native::Size size = {440, 190},
                                     native::InputSet input = native::InputKeys | native::InputText,
                                     const std::string& title = "Corvel Line");

// Threads of this process by id, with their names (from /proc).
std::map<std::string, std::string> threads();
// How many of them carry our clipboard thread's name.
int servingThreads();

// A child process that the test owns; killed and reaped on destruction.
class Process {
 public:
  Process() = default;
  // Starts argv with `input` on its standard input (the pipe closes after
  // it is written) and its standard output captured.
  static Process start(const std::vector<std::string>& argv, const std::string& input = "",
                       bool quiet = false);
  Process(Process&& o) noexcept;
  Process& operator=(Process&& o) noexcept;
  ~Process();

  pid_t pid() const { return pid_; }
  // Waits for the exit (bounded); output read so far is in `out`.
  std::optional<int> wait(std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
  void kill();
  std::string out;

 private:
  void readAvailable();
  pid_t pid_ = -1;
  int outFd_ = -1;
};

// Runs a command to completion with a deadline; its standard output.
std::optional<std::string> run(const std::vector<std::string>& argv,
                               std::chrono::milliseconds limit = std::chrono::milliseconds(5000));

}  // namespace xhost
