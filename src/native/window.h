// The editor's native child window inside a host's X11 window: embedding as
// an XEMBED client, presenting RGBA frames in the server's pixel format,
// input events, keyboard focus, key forwarding to the host and the
// CLIPBOARD selection.
//
// Lifecycle: Open -> any number of Pump / Present / Resize / ... -> Close (or
// destruction, which closes). Every operation on a closed window is refused
// (ErrClosed) or ignored. Each Open has its own X11 connection; nothing is
// shared between windows apart from the process-wide clipboard owner.
//
// Threads: a Window belongs to the thread that opened it (the host's UI
// thread); none of its operations may run concurrently with another on the
// same window. Events are read only by Pump, which calls the handler
// synchronously; the handler may call any operation, including Close, and may
// destroy the Window, after which Pump stops at once. The clipboard's serving
// thread (started at the first copy, ended at library unload) is the only
// thread this layer starts.
//
// Failures are values: a connection error, a dead parent or a vanished X
// server makes the operation fail (or Alive return false); nothing aborts,
// and a write to a dead server raises no SIGPIPE in the caller.
//
// Allocation: Present reuses its converted frame while the size stays the
// same; other operations may allocate. Nothing here is for the audio thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "native/image.h"
#include "native/window_event.h"
#include "support/error.h"

namespace native {

// The one platform this layer embeds into.
inline constexpr std::string_view PlatformX11 = "X11EmbedWindowID";

// Which input the window asks for. The window only distinguishes an empty
// set (pointer buttons and focus only) from a non-empty one (also keys,
// crossing and plain motion).
using InputSet = uint8_t;
inline constexpr InputSet InputPointer = 1 << 0;
inline constexpr InputSet InputKeys = 1 << 1;
inline constexpr InputSet InputText = 1 << 2;

struct Size {
  int32_t Width = 0;
  int32_t Height = 0;

  friend bool operator==(const Size&, const Size&) = default;
};

class Window;

// The "Xft.dpi" value of a RESOURCE_MANAGER string over 96; 1 unless it is
// a finite positive number on a line of its own.
double DesktopScaleFromResources(std::string_view resources);

// Called from Pump for every translated event; the result matters only for
// key presses: true means the editor used the key, false forwards it to the
// host.
using Handler = std::function<bool(Window&, const Event&)>;

struct Options {
  native::Size Size;
  std::string Title;
  InputSet Input = 0;
  native::Handler Handler;
};

// "native: window closed"
const support::Error& ErrClosed();
// "native: parent window is gone"
const support::Error& ErrParentGone();
// "native: unsupported"
const support::Error& ErrUnsupported();

struct windowState;

class Window {
 public:
  // Opens the child window of `parent` (an X11 window id) on `platform`.
  static std::pair<std::unique_ptr<Window>, support::Error> Open(std::string_view platform,
                                                                 uint64_t parent, Options options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  native::Size Size() const;
  // Always 1 on X11 (also for a closed window).
  double BackingScale() const;
  // The desktop's scale the X server announced when the window opened: the
  // "Xft.dpi" resource over 96, or 1 when it is missing or malformed.
  double DesktopScale() const;
  // The child window's id on the platform (its X11 window id); 0 once
  // closed.
  uint64_t PlatformID() const;
  // Size times BackingScale, rounded; 0 by 0 once closed.
  native::Size BackingSize() const;
  support::Error Resize(native::Size size);
  // Converts `image` (scaled to the window when its size differs) and sends
  // it; when the image has the window's size and an earlier frame is still
  // valid, only the rows of `rect` are converted and sent.
  support::Error Present(const Image& image, Rect rect);
  // Not closed, not gone, and the server still knows the window.
  bool Alive();
  void Close();
  bool Closed() const;

  // Handles at most `limit` pending events without blocking; returns how many
  // were taken. One round trip first, so the events the server made before
  // the call are all seen.
  int Pump(int limit);
  // Handles at most `limit` events already readable on the connection,
  // without a round trip: for a host's loop that watches ConnectionFd and
  // calls this when it is readable.
  int Drain(int limit);
  // The X connection's file descriptor, for a host's loop to watch for
  // reading; -1 once closed or when the connection broke. The same number
  // from Open to Close.
  int ConnectionFd() const;

  // Maps and unmaps the child inside its parent; a hidden window keeps its
  // connection, size and contents' state, and Present still works. Opens
  // shown.
  support::Error Show();
  support::Error Hide();
  // False once closed.
  bool Visible() const;
  // Grabs the pointer for a drag; false when the server refuses.
  bool Capture();
  void ReleaseCapture();
  // Asks for keyboard focus: through the XEMBED embedder once it announced
  // itself, else directly.
  void Focus();

  // Offers `text` (UTF-8, 1 to 65536 bytes) on the CLIPBOARD selection.
  support::Error SetClipboardText(std::string_view text);
  // Starts a paste; the answer arrives later through Pump as EventPaste.
  void RequestClipboardText();

 private:
  explicit Window(std::shared_ptr<windowState> state) : state_(std::move(state)) {}
  friend struct windowState;

  std::shared_ptr<windowState> state_;
};

}  // namespace native
