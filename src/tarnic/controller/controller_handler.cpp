// The host's component handler held by an instance, and the notifications
// sent through it. Host calls are always made outside handlerMu, holding a
// reference of our own, so a host that re-enters setComponentHandler from
// inside beginEdit cannot deadlock or free the handler under us.
#include <mutex>
#include <shared_mutex>

#include "hostcalls/host_calls.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/format_layer/core_errors.h"
#include "tarnic/format_layer/edit_sink.h"
#include "tarnic/instances/component_wrapper.h"
#include "vst3/controller_interfaces.h"

namespace tarnic {
namespace {

// Holds one reference for the length of a notification.
class retainedHandler {
 public:
  explicit retainedHandler(const componentWrapper& w) : h_(retainComponentHandler(w)) {}
  ~retainedHandler() {
    if (h_) funknown_release(h_);
  }
  retainedHandler(const retainedHandler&) = delete;
  retainedHandler& operator=(const retainedHandler&) = delete;
  vst3::IComponentHandler* get() const { return h_; }

 private:
  vst3::IComponentHandler* h_;
};

}  // namespace

void setComponentHandler(componentWrapper& w, vst3::IComponentHandler* handler) {
  if (handler) funknown_addRef(handler);
  void* previous;
  {
    std::unique_lock lock(w.handlerMu);
    previous = w.componentHandler;
    w.componentHandler = handler;
  }
  if (previous) funknown_release(previous);
}

vst3::IComponentHandler* retainComponentHandler(const componentWrapper& w) {
  std::shared_lock lock(w.handlerMu);
  auto* h = static_cast<vst3::IComponentHandler*>(w.componentHandler);
  if (h) funknown_addRef(h);
  return h;
}

void notifyParamBeginEdit(const componentWrapper& w, uint32_t id) {
  if (w.editSink) {
    w.editSink->BeginEdit(id);
    return;
  }
  retainedHandler h(w);
  if (h.get()) componentHandler_beginEdit(h.get(), id);
}

void notifyParamPerformEdit(const componentWrapper& w, uint32_t id, double normalized) {
  if (w.editSink) {
    w.editSink->PerformEdit(id, normalized);
    return;
  }
  retainedHandler h(w);
  if (h.get()) componentHandler_performEdit(h.get(), id, normalized);
}

void notifyParamEndEdit(const componentWrapper& w, uint32_t id) {
  if (w.editSink) {
    w.editSink->EndEdit(id);
    return;
  }
  retainedHandler h(w);
  if (h.get()) componentHandler_endEdit(h.get(), id);
}

void notifyLatencyChanged(const componentWrapper& w) {
  retainedHandler h(w);
  if (h.get()) componentHandler_latencyChanged(h.get());
}

support::Error markEditorDirty(const componentWrapper& w) {
  retainedHandler h(w);
  if (h.get() && componentHandler_setDirty(h.get()) == vst3::kResultOk) return {};
  return ErrNotImplemented();
}

}  // namespace tarnic
