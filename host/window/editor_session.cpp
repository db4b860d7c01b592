/*
 * Opens a plug-in's editor view inside a HostWindow and takes both down again in the reverse
 * order. Open() builds the session and attach() does the steps that can fail; the destructor runs
 * Close(), which undoes whatever was reached. The waiting methods share RunUntil(), which
 * alternates between window events and the run loop until the window's damage record shows the
 * wanted coverage.
 */
#include "host/window/editor_session.h"

#include "support/format.h"

namespace hostwin {

const support::Error& ErrNoEditor() {
  static const support::Error e = support::newError("the plug-in has no editor view");
  return e;
}

support::Error EditorSession::Open(vst3::IEditController* controller, host::RunLoop& loop,
                                   const SessionOptions& o, std::unique_ptr<EditorSession>* out) {
  // The sentinel is wrapped, so a caller can still tell a missing editor from other failures.
  if (controller == nullptr) return support::errorf("%w (no edit controller)", ErrNoEditor());
  std::unique_ptr<EditorSession> s(new EditorSession(loop));
  s->view_ = host::ComPtr<vst3::IPlugView>(
      controller->vtbl->createView(controller, vst3::ViewType::kEditor));
  if (!s->view_) return ErrNoEditor();
  // On failure s is destroyed here, which closes a half-attached view, and *out is left as it was.
  if (support::Error err = s->attach(o)) return err;
  *out = std::move(s);
  return {};
}

support::Error EditorSession::attach(const SessionOptions& o) {
  vst3::IPlugView* v = view_.get();
  if (v->vtbl->isPlatformTypeSupported(v, vst3::kPlatformTypeX11EmbedWindowID) !=
      vst3::kResultTrue) {
    return support::errorf("the editor does not embed into X11 windows");
  }
  // An editor without the scaling interface thus fails to open only when a scale other than 1 is
  // asked for.
  if (o.scale != 1) {
    if (support::Error err = SetScale(o.scale)) return err;
  }
  vst3::ViewRect r{};
  if (v->vtbl->getSize(v, &r) != vst3::kResultOk) return support::errorf("getSize failed");
  WindowOptions wo;
  wo.title = o.title;
  wo.width = r.right - r.left;
  wo.height = r.bottom - r.top;
  wo.managed = o.managed;
  wo.x = o.x;
  wo.y = o.y;
  if (support::Error err = HostWindow::Open(wo, &window_)) return err;
  window_->Serve(loop_.runLoop());
  // Tracking has to run before attached: drawing done earlier would go uncounted, and the first
  // frame is recognised by each row's second cover.
  if (!window_->TrackDamage()) {
    return support::errorf("the X server has no DAMAGE extension");
  }
  HostWindow* w = window_.get();
  // The callback holds a plain pointer to the window, so the view must let go of the frame before
  // window_ is destroyed; Close() keeps that order.
  frame_ = host::PlugFrame::create(
      [w](const vst3::ViewRect& size) {
        return w->Resize(size.right - size.left, size.bottom - size.top);
      },
      loop_.runLoop());
  if (v->vtbl->setFrame(v, frame_->frame()) != vst3::kResultOk) {
    return support::errorf("setFrame failed");
  }
  // Taken before the call, so the time spent inside attached counts towards the first frame.
  attachedAt_ = Clock::now();
  const vst3::tresult res = v->vtbl->attached(v, reinterpret_cast<void*>(uintptr_t{w->id()}),
                                              vst3::kPlatformTypeX11EmbedWindowID);
  if (res != vst3::kResultOk) return support::errorf("attached failed (tresult %d)", res);
  // Set only on success, because Close() pairs removed with a completed attached.
  attached_ = true;
  return {};
}

EditorSession::~EditorSession() { Close(); }

void EditorSession::Close() {
  if (view_) {
    vst3::IPlugView* v = view_.get();
    if (attached_) v->vtbl->removed(v);
    attached_ = false;
    v->vtbl->setFrame(v, nullptr);
    view_.reset();
  }
  window_.reset();
  // Its resize callback pointed at the window.
  frame_ = host::ObjectRef<host::PlugFrame>();
}

bool EditorSession::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    // Handles events xcb has already read into memory, which would not make the socket readable
    // for the loop.
    if (window_) window_->Dispatch();
    if (done()) return true;
    const auto now = Clock::now();
    if (now >= deadline) return false;
    // Rounded up: with 0.4 ms left, rounding down would pass 0 and spin until the deadline.
    loop_.RunOnce(std::chrono::ceil<std::chrono::milliseconds>(deadline - now));
  }
}

bool EditorSession::WaitFirstFrame(std::chrono::milliseconds limit) {
  // The child's background once, then the editor's frame over every row.
  return window_ && RunUntil([&] { return window_->damage().coveredAt(2).has_value(); }, limit);
}

std::optional<EditorSession::Clock::duration> EditorSession::firstFrameAfter() const {
  if (!window_) return std::nullopt;
  auto at = window_->damage().coveredAt(2);
  if (!at) return std::nullopt;
  return *at - attachedAt_;
}

bool EditorSession::WaitFrame(std::chrono::milliseconds limit) {
  return window_ && RunUntil([&] { return window_->damage().coveredAt(1).has_value(); }, limit);
}

support::Error EditorSession::SetScale(float factor) {
  auto scale = host::ComPtr<vst3::IPlugViewContentScaleSupport>::query(
      view_.get(), vst3::IPlugViewContentScaleSupport_iid);
  if (!scale) return support::errorf("the editor does not scale");
  const vst3::tresult r = scale->vtbl->setContentScaleFactor(scale.get(), factor);
  if (r != vst3::kResultOk) {
    return support::errorf("setContentScaleFactor(%g) failed (tresult %d)", double(factor), r);
  }
  return {};
}

}  // namespace hostwin
