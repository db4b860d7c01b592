// An IEventHandler for the host run loop that calls a function when its
// descriptor is readable. The run loop holds a reference while registered;
// the owner unregisters it before the function's captures go away.
// The run loop's (UI) thread.
#pragma once

#include <functional>

#include "host/com.h"
#include "vst3/view_interfaces.h"

namespace hostwin {

class fdWatch final : public host::RefCounted {
 public:
  static host::ObjectRef<fdWatch> create(std::function<void()> ready) {
    return host::ObjectRef<fdWatch>(new fdWatch(std::move(ready)));
  }
  vst3::IEventHandler* handler() { return face_.as<vst3::IEventHandler>(); }
  // After this the function is never called again.
  void disarm() { ready_ = nullptr; }

 private:
  explicit fdWatch(std::function<void()> ready) : face_{&kVtbl, this}, ready_(std::move(ready)) {}
  using face = host::InterfaceFace<vst3::IEventHandlerVtbl, fdWatch>;
  static void onFDIsSet(void* self, vst3::FileDescriptor) {
    fdWatch* w = face::from(self);
    if (w->ready_) w->ready_();
  }
  static constexpr vst3::IEventHandlerVtbl kVtbl = {
      &face::queryOwn<vst3::IEventHandler_iid>,
      &face::addRefSlot,
      &face::releaseSlot,
      &fdWatch::onFDIsSet,
  };

  face face_;
  std::function<void()> ready_;
};

}  // namespace hostwin
