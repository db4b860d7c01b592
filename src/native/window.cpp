#include "native/window.h"

#include "native/window/backend.h"
#include "native/window/sigpipe_guard.h"

namespace native {

const support::Error& ErrClosed() {
  static const support::Error e = support::newError("native: window closed");
  return e;
}
const support::Error& ErrParentGone() {
  static const support::Error e = support::newError("native: parent window is gone");
  return e;
}
const support::Error& ErrUnsupported() {
  static const support::Error e = support::newError("native: unsupported");
  return e;
}

namespace {

const support::Error& errInvalidParentOrSize() {
  static const support::Error e = support::newError("native: invalid parent or size");
  return e;
}
const support::Error& errInvalidSize() {
  static const support::Error e = support::newError("native: invalid size");
  return e;
}

// X11 window sizes are 16-bit; a larger one would wrap around.
bool fitsX11(native::Size s) {
  return s.Width > 0 && s.Height > 0 && s.Width <= 0xFFFF && s.Height <= 0xFFFF;
}

}  // namespace

// Shared between the Window and any operation running on it, so that a
// handler may close or destroy the Window while Pump is still on the stack:
// the platform window is then torn down when the outermost call returns.
struct windowState final : eventSink {
  std::unique_ptr<backend> platform;
  Handler handler;
  Window* self = nullptr;
  bool isClosed = false;
  int busy = 0;
  bool closeDeferred = false;

  bool deliver(const Event& e) override {
    if (isClosed || !self || !handler) return false;
    return handler(*self, e);
  }
  bool closed() const override { return isClosed; }

  void close() {
    if (isClosed) return;
    isClosed = true;
    if (busy > 0) {
      closeDeferred = true;
    } else {
      sigpipeGuard g;
      platform->close();
    }
  }

  static backend* of(Window& w) { return w.state_->platform.get(); }
  static Window* make(std::shared_ptr<windowState> s) { return new Window(std::move(s)); }
};

namespace {

// Holds the state alive and marks it busy for one operation that may run the
// handler.
class busyScope {
 public:
  explicit busyScope(std::shared_ptr<windowState> s) : s_(std::move(s)) { ++s_->busy; }
  ~busyScope() {
    if (--s_->busy == 0 && s_->closeDeferred) {
      s_->closeDeferred = false;
      s_->platform->close();
    }
  }
  busyScope(const busyScope&) = delete;
  busyScope& operator=(const busyScope&) = delete;

 private:
  std::shared_ptr<windowState> s_;
};

}  // namespace

backend* backendOf(Window& w) { return windowState::of(w); }

std::pair<std::unique_ptr<Window>, support::Error> Window::Open(std::string_view platform,
                                                                uint64_t parent, Options options) {
  if (parent == 0 || parent > 0xFFFFFFFFu || !fitsX11(options.Size))
    return {nullptr, errInvalidParentOrSize()};
  if (platform != PlatformX11) return {nullptr, ErrUnsupported()};
  auto state = std::make_shared<windowState>();
  state->handler = std::move(options.Handler);
  sigpipeGuard g;
  auto [platformWindow, err] = openX11(static_cast<uint32_t>(parent), options, *state);
  if (err) return {nullptr, err};
  state->platform = std::move(platformWindow);
  std::unique_ptr<Window> w(windowState::make(state));
  state->self = w.get();
  return {std::move(w), support::Error()};
}

Window::~Window() {
  state_->self = nullptr;
  state_->close();
}

native::Size Window::Size() const { return state_->platform->size(); }

double Window::BackingScale() const { return 1; }

double Window::DesktopScale() const { return state_->platform->desktopScale(); }

uint64_t Window::PlatformID() const {
  return state_->isClosed ? 0 : state_->platform->platformID();
}

native::Size Window::BackingSize() const {
  if (state_->isClosed) return {};
  const double scale = BackingScale();
  const native::Size s = Size();
  return {static_cast<int32_t>(s.Width * scale + 0.5),
          static_cast<int32_t>(s.Height * scale + 0.5)};
}

support::Error Window::Resize(native::Size size) {
  if (state_->isClosed) return ErrClosed();
  if (!fitsX11(size)) return errInvalidSize();
  sigpipeGuard g;
  return state_->platform->resize(size);
}

support::Error Window::Present(const Image& image, Rect rect) {
  if (state_->isClosed) return ErrClosed();
  sigpipeGuard g;
  return state_->platform->present(image, rect);
}

bool Window::Alive() {
  if (state_->isClosed) return false;
  sigpipeGuard g;
  return state_->platform->alive();
}

void Window::Close() { state_->close(); }

bool Window::Closed() const { return state_->isClosed; }

int Window::Pump(int limit) {
  if (state_->isClosed || limit <= 0) return 0;
  sigpipeGuard g;
  busyScope busy(state_);
  return state_->platform->pump(limit, true);
}

int Window::Drain(int limit) {
  if (state_->isClosed || limit <= 0) return 0;
  sigpipeGuard g;
  busyScope busy(state_);
  return state_->platform->pump(limit, false);
}

int Window::ConnectionFd() const {
  if (state_->isClosed) return -1;
  return state_->platform->connectionFd();
}

support::Error Window::Show() {
  if (state_->isClosed) return ErrClosed();
  sigpipeGuard g;
  return state_->platform->setVisible(true);
}

support::Error Window::Hide() {
  if (state_->isClosed) return ErrClosed();
  sigpipeGuard g;
  return state_->platform->setVisible(false);
}

bool Window::Visible() const { return !state_->isClosed && state_->platform->visible(); }

bool Window::Capture() {
  if (state_->isClosed) return false;
  sigpipeGuard g;
  return state_->platform->capture();
}

void Window::ReleaseCapture() {
  if (state_->isClosed) return;
  sigpipeGuard g;
  state_->platform->releaseCapture();
}

void Window::Focus() {
  if (state_->isClosed) return;
  sigpipeGuard g;
  state_->platform->focus();
}

support::Error Window::SetClipboardText(std::string_view text) {
  if (state_->isClosed) return ErrClosed();
  sigpipeGuard g;
  return state_->platform->setClipboardText(text);
}

void Window::RequestClipboardText() {
  if (state_->isClosed) return;
  sigpipeGuard g;
  busyScope busy(state_);
  state_->platform->requestClipboardText();
}

}  // namespace native
