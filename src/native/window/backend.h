// What the platform window provides to Window, and what Window provides back
// while the platform delivers events. One implementation: X11 (x11Window).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "native/window.h"

namespace native {

class eventSink {
 public:
  // Calls the handler unless the window was closed; false when not called.
  virtual bool deliver(const Event& e) = 0;
  // The owner closed the window (perhaps from inside the handler).
  virtual bool closed() const = 0;

 protected:
  ~eventSink() = default;
};

class backend {
 public:
  virtual ~backend() = default;
  virtual native::Size size() const = 0;
  virtual double desktopScale() const = 0;
  virtual uint64_t platformID() const = 0;
  virtual support::Error resize(native::Size size) = 0;
  virtual support::Error present(const Image& image, Rect rect) = 0;
  virtual bool alive() = 0;
  virtual void close() = 0;
  // `sync`: a round trip first, so every event up to now has arrived.
  virtual int pump(int limit, bool sync) = 0;
  virtual support::Error setVisible(bool visible) = 0;
  virtual bool visible() const = 0;
  // The connection's file descriptor; -1 once closed.
  virtual int connectionFd() const = 0;
  virtual bool capture() = 0;
  virtual void releaseCapture() = 0;
  virtual void focus() = 0;
  virtual support::Error setClipboardText(std::string_view text) = 0;
  virtual void requestClipboardText() = 0;
};

// Opens the X11 child window of `parent`; `sink` outlives the result.
std::pair<std::unique_ptr<backend>, support::Error> openX11(uint32_t parent, const Options& options,
                                                            eventSink& sink);

// The platform window behind `w`, for tests that observe requests.
backend* backendOf(Window& w);

}  // namespace native
