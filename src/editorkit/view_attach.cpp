// Attach and Remove: opening the window and the timer, and giving both back.
#include <utility>

#include "editorkit/errors.h"
#include "editorkit/view_impl.h"

namespace editorkit {

support::Error view::Attach(tarnic::EditorPlatform platform, uintptr_t parent) {
  if (!SupportsPlatform(platform) || parent == 0 || win_) return ErrInvalidAttachment();
  const uint64_t g = ++gen_;
  pumping_ = false;

  native::Options o;
  o.Size = {size_.Width, size_.Height};
  o.Title = opts_.Title;
  o.Input = opts_.Input;
  o.Handler = [this](native::Window& w, const native::Event& e) { return onEvent(w, e); };
  auto [w, err] = native::Window::Open(platform, parent, std::move(o));
  if (err) return err;
  win_ = std::move(w);

  auto [stop, timerErr] = ctx_.StartTimer(opts_.Tick, [this] { Tick(); });
  if (gen_ != g) {
    if (stop) stop();
    return ErrRemovedDuringTimer();
  }
  if (timerErr) {
    Remove();
    return timerErr;
  }
  stop_ = std::move(stop);

  if (target_ != size_) {
    const tarnic::EditorSize wanted = target_;
    // A host that will not resize keeps us at the size we opened with.
    if (ctx_.RequestResize(wanted) && gen_ == g && target_ == wanted) target_ = size_;
  }
  if (gen_ != g) return ErrRemovedDuringAttachment();

  if (!windowOpen() || !win_->Alive()) {
    Remove();
    return ErrParentDestroyed();
  }
  if (auto* a = dynamic_cast<Attacher*>(content_.get())) {
    contentAttached_ = true;
    a->Attached(kit_);
    if (gen_ != g) return ErrRemovedDuringAttachment();
  }
  dirty_ = true;
  flush();
  return {};
}

void view::Remove() {
  if (!win_) return;
  const uint64_t g = ++gen_;
  pumping_ = false;
  std::unique_ptr<native::Window> w = std::move(win_);
  tarnic::EditorTimerStop stop = std::exchange(stop_, nullptr);
  if (!painting_) frame_.RGBA.release();
  frame_.Logical = {};
  frame_.ScaleX = frame_.ScaleY = 0;

  if (stop) stop();
  // Ours whatever the host did inside the stop action: a window we forgot
  // must not stay on the screen.
  if (!w->Closed()) w->Close();
  w.reset();
  if (gen_ != g) return;

  endTracked();
  if (gen_ != g) return;
  tracked_.clear();
  if (contentAttached_) {
    contentAttached_ = false;
    if (auto* a = dynamic_cast<Attacher*>(content_.get())) a->Detached(kit_);
  }
}

void view::endTracked() {
  const uint64_t g = gen_;
  // By index: the host may make the content track more from inside an
  // end-edit.
  for (size_t i = 0; i < tracked_.size(); ++i) {
    ParamDrag* drag = tracked_[i];
    if (!drag->Active()) continue;
    drag->End();
    if (gen_ != g) return;
    if (windowOpen()) win_->ReleaseCapture();
  }
}

}  // namespace editorkit
