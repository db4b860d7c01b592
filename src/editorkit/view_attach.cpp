// Attach and Remove: opening the window and the timer, and giving both back.
#include <utility>

#include "editorkit/editorkit_errors.h"
#include "editorkit/view_impl.h"

namespace editorkit {

support::Error view::Attach(tarnic::EditorPlatform platform, uintptr_t parent) {
  if (!SupportsPlatform(platform) || parent == 0 || win_) return ErrInvalidAttachment();
  const Session s = sessions_.Next();
  pumping_ = false;

  native::Options o;
  o.Size = {size_.Width, size_.Height};
  o.Title = opts_.Title;
  o.Input = opts_.Input;
  o.Handler = [this](native::Window& w, const native::Event& e) { return onEvent(w, e); };
  auto [w, err] = native::Window::Open(platform, parent, std::move(o));
  if (err) return err;
  win_ = std::move(w);

  auto started = s.Call([&] { return ctx_.StartTimer(opts_.Tick, [this] { Tick(); }); });
  auto& [stop, timerErr] = started.Result;
  if (!started.Same) {
    if (stop) stop();
    return ErrRemovedDuringTimer();
  }
  if (timerErr) {
    Remove();
    return timerErr;
  }
  stop_ = std::move(stop);

  takeDesktopScale();
  if (target_ != size_) {
    const tarnic::EditorSize wanted = target_;
    const auto refused = s.Call([&] { return ctx_.RequestResize(wanted); });
    if (!refused.Same) return ErrRemovedDuringAttachment();
    // A host that will not resize keeps us at the size we opened with.
    if (refused.Result && target_ == wanted) target_ = size_;
  }

  if (!windowOpen() || !win_->Alive()) {
    Remove();
    return ErrParentDestroyed();
  }
  if (attacher_) {
    contentAttached_ = true;
    if (!s.Call([&] { attacher_->Attached(kit_); })) return ErrRemovedDuringAttachment();
  }
  dirty_ = true;
  flush();
  return {};
}

void view::Remove() {
  if (!win_) return;
  const Session s = sessions_.Next();
  pumping_ = false;
  std::unique_ptr<native::Window> w = std::move(win_);
  tarnic::EditorTimerStop stop = std::exchange(stop_, nullptr);
  if (!painting_) frame_.RGBA.release();
  frame_.Logical = {};
  frame_.ScaleX = frame_.ScaleY = 0;

  const bool same = s.Call([&] {
    if (stop) stop();
    // Ours whatever the host did inside the stop action: a window we forgot
    // must not stay on the screen.
    if (!w->Closed()) w->Close();
    w.reset();
  });
  if (!same) return;

  if (!s.Call([&] { endTracked(); })) return;
  tracked_.clear();
  if (contentAttached_) {
    contentAttached_ = false;
    attacher_->Detached(kit_);
  }
}

support::Error view::Show() {
  if (!windowOpen()) return native::ErrClosed();
  if (support::Error err = win_->Show()) return err;
  dirty_ = true;
  flush();
  return {};
}

// Unmapping takes the focus and a pointer grab away; the FocusOut the pump
// then reads ends any drag.
support::Error view::Hide() {
  if (!windowOpen()) return native::ErrClosed();
  return win_->Hide();
}

void view::endTracked() {
  const Session s = sessions_.Current();
  // By index: the host may make the content track more from inside an
  // end-edit.
  for (size_t i = 0; i < tracked_.size(); ++i) {
    ParamDrag* drag = tracked_[i];
    if (!drag->Active()) continue;
    if (!s.Call([&] { drag->End(); })) return;
    if (windowOpen()) win_->ReleaseCapture();
  }
}

}  // namespace editorkit
