// An IEventHandler for the host run loop (host/run_loop.h) that calls a
// function when its descriptor is readable: the host window's connection
// and the CLAP host's posix-fd-support share it. The run loop holds a
// reference while registered; disarm() before the function's captures go.
// The run loop's (main) thread.
#pragma once

#include <functional>
#include <utility>

#include "host/com.h"
#include "vst3/view_interfaces.h"

namespace host {

class fdWatch final : public RefCounted {
 public:
  static ObjectRef<fdWatch> create(std::function<void()> ready) {
    return ObjectRef<fdWatch>(new fdWatch(std::move(ready)));
  }
  vst3::IEventHandler* handler() { return face_.as<vst3::IEventHandler>(); }
  // After this the function is never called again.
  void disarm() { ready_ = nullptr; }

 private:
  explicit fdWatch(std::function<void()> ready) : face_{&kVtbl, this}, ready_(std::move(ready)) {}
  using face = InterfaceFace<vst3::IEventHandlerVtbl, fdWatch>;
  static void onFDIsSet(void* self, vst3::FileDescriptor) {
    fdWatch* w = face::from(self);
    // A copy: the call may disarm this watch.
    if (std::function<void()> f = w->ready_) f();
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

}  // namespace host
