// One plug-in editor open in a host window of its own, the way a host
// opens it:
//
//   createView("editor") -> setContentScaleFactor (when not 1) -> getSize
//   -> host window of that size -> setFrame -> attached(window id,
//   "X11EmbedWindowID")  ...  removed -> setFrame(null) -> release
//   -> host window destroyed.
//
// The frame answers resizeView by resizing the host window and then calling
// onSize (host/plug_frame.h); it hands out `loop`, which also reads the
// host window's X events. The session records when attached was called,
// and the host window's damage tracking tells when the editor's first
// frame reached the server.
//
// Threads: the host's UI thread, the one that runs `loop`. The controller
// and the loop must outlive the session.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/com.h"
#include "host/plug_frame.h"
#include "host/run_loop.h"
#include "host/window/host_window.h"
#include "support/error.h"
#include "vst3/controller_interfaces.h"
#include "vst3/view_interfaces.h"

namespace hostwin {

// Wrapped when the plug-in offers no editor view.
const support::Error& ErrNoEditor();

struct SessionOptions {
  float scale = 1;
  std::string title;
  bool managed = true;
  int32_t x = 0;  // unmanaged windows only
  int32_t y = 0;
};

class EditorSession {
 public:
  using Clock = std::chrono::steady_clock;

  static support::Error Open(vst3::IEditController* controller, host::RunLoop& loop,
                             const SessionOptions& options, std::unique_ptr<EditorSession>* out);
  ~EditorSession();
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  // removed, setFrame(null), the last reference, then the host window
  // and the frame. Safe to call twice; window() and frame() are gone after.
  void Close();

  vst3::IPlugView* view() const { return view_.get(); }
  HostWindow& window() { return *window_; }
  host::PlugFrame& frame() { return *frame_; }
  host::RunLoop& loop() { return loop_; }

  // Runs the loop until `done` holds or `limit` has passed.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
  // Until the first frame is on the server; then firstFrameAfter() is the
  // time from the attached call to it.
  bool WaitFirstFrame(std::chrono::milliseconds limit);
  std::optional<Clock::duration> firstFrameAfter() const;
  // Until a whole frame has been drawn since window().ResetDamage().
  bool WaitFrame(std::chrono::milliseconds limit);

  // IPlugViewContentScaleSupport::setContentScaleFactor.
  support::Error SetScale(float factor);

 private:
  EditorSession(host::RunLoop& loop) : loop_(loop) {}
  support::Error attach(const SessionOptions& o);

  host::RunLoop& loop_;
  host::ComPtr<vst3::IPlugView> view_;
  host::ObjectRef<host::PlugFrame> frame_;
  std::unique_ptr<HostWindow> window_;
  Clock::time_point attachedAt_{};
  bool attached_ = false;
};

}  // namespace hostwin
