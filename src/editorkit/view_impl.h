// The view behind New: state and operations of one editor view. Private to
// the kit; contents see only Kit and Frame.
//
// Every operation that calls out (content, host context, window) takes the
// current Session of sessions_ first and makes the call through it, and
// stops when the session ended: the callee may have removed the view (and
// even attached it again). Attach and Remove begin a new session.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editorkit/content.h"
#include "editorkit/kit.h"
#include "editorkit/paint_frame.h"
#include "editorkit/session.h"
#include "editorkit/view_options.h"
#include "native/window.h"
#include "tarnic/api/editor_view.h"
#include "tarnic/api/editor_window.h"

namespace editorkit {

// Window events pumped per tick at most, so a flood cannot hold the host's
// UI thread.
inline constexpr int MaxEventsPerTick = 256;

class view : public tarnic::EditorView,
             public tarnic::EditorInput,
             public tarnic::ScalableEditor,
             public tarnic::EmbeddedEditor,
             public tarnic::NativeWindowEditor {
 public:
  view(const tarnic::EditorContext& ctx, std::shared_ptr<Content> content, Options opts);
  ~view() override;
  view(const view&) = delete;
  view& operator=(const view&) = delete;

  // EditorView
  support::Error Attach(tarnic::EditorPlatform platform, uintptr_t parent) override;
  tarnic::EditorSize InitialSize() override { return target_; }
  void Remove() override;
  support::Error Resize(tarnic::EditorSize size) override;
  bool SupportsPlatform(tarnic::EditorPlatform platform) override;

  // EditorInput
  void OnFocus(bool focused) override;
  bool OnKey(tarnic::EditorKey key, bool down) override;
  bool OnWheel(float distance) override;

  // ScalableEditor
  support::Error SetScaleFactor(float factor) override;

  // EmbeddedEditor
  support::Error Show() override;
  support::Error Hide() override;
  tarnic::EditorSize TargetSize() override { return target_; }
  int EventDescriptor() override;
  void DrainEvents() override;

  // NativeWindowEditor
  uintptr_t WindowID() override;

  // The timer action.
  void Tick();

 protected:
  bool resizable() const { return static_cast<bool>(opts_.Constrain); }
  const Options& options() const { return opts_; }

 private:
  friend class Kit;

  // The window's handler, also run for host focus and wheel calls.
  bool onEvent(native::Window& w, const native::Event& e);
  void flush();
  // Ends the open tracked gestures, releasing the pointer grab after each
  // while a window is open.
  void endTracked();
  bool windowOpen() const { return win_ && !win_->Closed(); }
  // The content's logical size at scale `f`; false when it does not fit.
  bool scaledSize(double f, tarnic::EditorSize& out);
  // Without a host scale yet, the desktop's scale of the open window sets
  // the target size, asked of the host as a scale change would be.
  void takeDesktopScale();

  struct pixel {
    int32_t X = 0;
    int32_t Y = 0;
  };

  tarnic::EditorContext ctx_;
  std::shared_ptr<Content> content_;
  // The content's optional capabilities, found once; null: not asked.
  Attacher* attacher_ = nullptr;
  Ticker* ticker_ = nullptr;
  HostKeys* hostKeys_ = nullptr;
  Options opts_;
  Kit kit_;
  std::unique_ptr<native::Window> win_;
  tarnic::EditorTimerStop stop_;
  Sessions sessions_;
  bool dirty_ = false;
  // Tick is pumping the window's events: they leave the flush to it.
  bool pumping_ = false;
  // Attached was called and Detached not yet.
  bool contentAttached_ = false;
  // Inside Paint: a removal then leaves the pixels to flush to free.
  bool painting_ = false;
  double scale_ = 1;
  // The host set a scale factor: it wins over the desktop's.
  bool hostScaled_ = false;
  tarnic::EditorSize size_;
  tarnic::EditorSize target_;
  Frame frame_;
  std::vector<ParamDrag*> tracked_;
  pixel pointer_;
};

class resizableView final : public view, public tarnic::ResizableEditor {
 public:
  using view::view;
  tarnic::EditorSize ConstrainSize(tarnic::EditorSize size) override;
};

}  // namespace editorkit
