#include "tarnic/view/view_bridge.h"

#include "tarnic/component/component_impl.h"
#include "tarnic/format_layer/core_errors.h"
#include "tarnic/instances/handles.h"

namespace tarnic {

editorViewBridge::editorViewBridge(componentImpl& c) : component(&c), instance_(c.wrapper->id) {}

// Only reached with timers left when a view was never destroyed (an entry
// that failed half-way); the host must not keep ticking into a dead bridge.
editorViewBridge::~editorViewBridge() { stopTimers(); }

EditorContext editorViewBridge::context() {
  std::weak_ptr<editorViewBridge> weak = weak_from_this();
  EditorContext ctx;
  ctx.Parameters = EditorParameters(instance_);
  ctx.resize = [weak](EditorSize size) -> support::Error {
    std::shared_ptr<editorViewBridge> b = weak.lock();
    if (!b) return ErrNotImplemented();
    return b->requestResize(size);
  };
  ctx.startTimer = [weak](std::chrono::nanoseconds interval,
                          EditorTick tick) -> std::pair<EditorTimerStop, support::Error> {
    std::shared_ptr<editorViewBridge> b = weak.lock();
    if (!b) return {nullptr, ErrNotImplemented()};
    return b->startTimer(interval, std::move(tick));
  };
  // By handle: the editor may keep its context longer than the instance.
  ctx.markDirty = [instance = instance_]() -> support::Error {
    componentWrapper* w = getComponent(instance);
    if (!w) return ErrNotImplemented();
    return markEditorDirty(*w);
  };
  return ctx;
}

void editorViewBridge::trace(const char* method) const {
  if (component) component->trace(method);
}

bool editorViewBridge::attach(EditorPlatform platform, uintptr_t parent) {
  trace("IPlugView.attached");
  if (attachment != editorDetached || !view->SupportsPlatform(platform)) return false;
  attachment = editorAttaching;
  support::Error err;
  try {
    err = view->Attach(platform, parent);
  } catch (...) {
    stopTimers();
    attachment = editorDetached;
    throw;
  }
  if (err) {
    stopTimers();
    attachment = editorDetached;
    return false;
  }
  attachment = editorAttached;
  if (destroyed_) {
    // The host released the view from inside Attach (through resizeView):
    // destroy() could not remove an editor that was still attaching.
    remove();
    return false;
  }
  return true;
}

bool editorViewBridge::remove() {
  trace("IPlugView.removed");
  if (attachment != editorAttached) return false;
  attachment = editorRemoving;
  try {
    stopTimers();
    view->Remove();
  } catch (...) {
    attachment = editorDetached;
    throw;
  }
  attachment = editorDetached;
  return true;
}

void editorViewBridge::destroy() {
  cutOff_ = true;
  try {
    remove();
  } catch (...) {
    endDestroy();
    throw;
  }
  endDestroy();
}

void editorViewBridge::endDestroy() {
  // Timers an editor started while attaching or removing outlive remove().
  stopTimers();
  destroyed_ = true;
  component = nullptr;
}

support::Error editorViewBridge::requestResize(EditorSize size) {
  if (!connected()) return ErrNotImplemented();
  return host_->requestResize(size);
}

}  // namespace tarnic
