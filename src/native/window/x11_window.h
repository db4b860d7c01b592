// The X11 platform window: one connection (x11Display) per window, the
// child window created inside the host's window, and the keyboard and paste
// state the input and clipboard code keep for it. The member functions live
// in window/, input/ and clipboard/ by concern.
#pragma once

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "native/convert/visual.h"
#include "native/input/keymap.h"
#include "native/window/backend.h"

namespace native {

class x11Window;

struct x11HeldKey {
  bool forwarded = false;
  bool down = false;
  xcb_window_t target = 0;
  xcb_window_t child = 0;
  uint32_t mask = 0;
};

struct x11KeyID {
  bool press = false;
  uint8_t code = 0;
  xcb_timestamp_t time = 0;

  friend bool operator==(const x11KeyID&, const x11KeyID&) = default;
};

struct x11Atoms {
  xcb_atom_t embed = 0;
  xcb_atom_t embedInfo = 0;
  xcb_atom_t clipboard = 0;
  xcb_atom_t utf8 = 0;
  xcb_atom_t paste = 0;
  xcb_atom_t wmName = XCB_ATOM_WM_NAME;
};

inline constexpr size_t kMaxEchoes = 8;

struct x11Display {
  x11Display() = default;
  ~x11Display();
  x11Display(const x11Display&) = delete;
  x11Display& operator=(const x11Display&) = delete;

  xcb_connection_t* conn = nullptr;
  const xcb_screen_t* screen = nullptr;
  Visual visual;
  xcb_visualid_t visualID = 0;
  uint8_t depth = 0;
  // Byte budget for the image data of one PutImage request.
  int64_t maxRows = 0;

  x11Keymap keymap;
  std::array<x11HeldKey, 256> keys{};
  x11KeyID lastKey;
  std::vector<x11KeyID> echoes;

  x11Atoms atoms;
  std::unordered_map<xcb_window_t, x11Window*> windows;

  bool broken() const { return xcb_connection_has_error(conn) != 0; }
  void resetKeys();
};

// Rows of `stride` bytes per PutImage request within `budget` bytes; at
// least 1.
int64_t rowsPerRequest(int64_t budget, int64_t stride);

class x11Window final : public backend {
 public:
  x11Window(std::unique_ptr<x11Display> d, eventSink& sink, InputSet input);
  ~x11Window() override;

  // Creates, names, announces and maps the child of `parent`.
  support::Error openChild(xcb_window_t parent, const Options& options);
  // Reads the desktop's scale from the root window's resources.
  void readDesktopScale();

  native::Size size() const override { return {width_, height_}; }
  double desktopScale() const override { return desktopScale_; }
  uint64_t platformID() const override { return id_; }
  support::Error resize(native::Size size) override;
  support::Error present(const Image& image, Rect rect) override;
  bool alive() override;
  void close() override;
  int pump(int limit, bool sync) override;
  support::Error setVisible(bool visible) override;
  bool visible() const override { return visible_; }
  int connectionFd() const override;
  bool capture() override;
  void releaseCapture() override;
  void focus() override;
  support::Error setClipboardText(std::string_view text) override;
  void requestClipboardText() override;

  xcb_window_t id() const { return id_; }
  xcb_window_t embedder() const { return embedder_; }

  // Test seam: sees every PutImage request as (first row, rows).
  std::function<void(int32_t, int32_t)> onPutImage;

 private:
  bool takesInput() const { return input_ != 0; }
  bool deliver(const Event& e) { return sink_.deliver(e); }
  // The server went away: the window is dead, and the owner hears of it once.
  void connectionLost();
  // False once the window or its connection is gone; a broken connection
  // marks the window dead.
  bool reachable();
  void sendRows(int32_t y0, int32_t y1);

  void translate(const xcb_generic_event_t* ev);
  void handleKey(const xcb_key_press_event_t& e, bool press);
  void findTarget(x11HeldKey& k);
  void forwardKey(const xcb_key_press_event_t& e, bool press, const x11HeldKey& k);
  void handleEmbed(const xcb_client_message_event_t& e);
  void handleSelectionNotify(const xcb_selection_notify_event_t& e);
  void pointerEvent(EventKind kind, int16_t x, int16_t y, uint16_t state);
  void destroyRequestor();

  std::unique_ptr<x11Display> d_;
  eventSink& sink_;
  InputSet input_ = 0;
  xcb_window_t id_ = 0;
  xcb_gcontext_t gc_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  double desktopScale_ = 1;
  bool dead_ = false;
  bool closedSent_ = false;
  bool visible_ = true;
  std::vector<uint8_t> frame_;
  bool frameOK_ = false;
  int64_t stride_ = 0;
  xcb_window_t embedder_ = 0;
  xcb_window_t pasteRequestor_ = 0;
  xcb_atom_t pasteTarget_ = 0;

  friend x11Window* findRequestor(x11Display& d, xcb_window_t requestor);
};

}  // namespace native
