// A timer and a descriptor handler for the host run loop (host/run_loop.h)
// that call a function: how the CLAP host serves timer-support and
// posix-fd-support on the same loop as its windows. The loop holds a
// reference while registered; disarm() before the function's captures go.
// The loop's (main) thread.
#pragma once

#include <functional>
#include <utility>

#include "host/com.h"
#include "vst3/view_interfaces.h"

namespace host {

class clapTimerWatch final : public RefCounted {
 public:
  static ObjectRef<clapTimerWatch> create(std::function<void()> fire) {
    return ObjectRef<clapTimerWatch>(new clapTimerWatch(std::move(fire)));
  }
  vst3::ITimerHandler* handler() { return face_.as<vst3::ITimerHandler>(); }
  void disarm() { fire_ = nullptr; }

 private:
  explicit clapTimerWatch(std::function<void()> fire) : face_{&kVtbl, this}, fire_(std::move(fire)) {}
  using face = InterfaceFace<vst3::ITimerHandlerVtbl, clapTimerWatch>;
  static void onTimer(void* self) {
    clapTimerWatch* w = face::from(self);
    // A copy: the call may disarm this watch.
    if (std::function<void()> f = w->fire_) f();
  }
  static constexpr vst3::ITimerHandlerVtbl kVtbl = {
      &face::queryOwn<vst3::ITimerHandler_iid>,
      &face::addRefSlot,
      &face::releaseSlot,
      &clapTimerWatch::onTimer,
  };

  face face_;
  std::function<void()> fire_;
};

class clapFdWatch final : public RefCounted {
 public:
  static ObjectRef<clapFdWatch> create(std::function<void()> ready) {
    return ObjectRef<clapFdWatch>(new clapFdWatch(std::move(ready)));
  }
  vst3::IEventHandler* handler() { return face_.as<vst3::IEventHandler>(); }
  void disarm() { ready_ = nullptr; }

 private:
  explicit clapFdWatch(std::function<void()> ready) : face_{&kVtbl, this}, ready_(std::move(ready)) {}
  using face = InterfaceFace<vst3::IEventHandlerVtbl, clapFdWatch>;
  static void onFDIsSet(void* self, vst3::FileDescriptor) {
    clapFdWatch* w = face::from(self);
    if (std::function<void()> f = w->ready_) f();
  }
  static constexpr vst3::IEventHandlerVtbl kVtbl = {
      &face::queryOwn<vst3::IEventHandler_iid>,
      &face::addRefSlot,
      &face::releaseSlot,
      &clapFdWatch::onFDIsSet,
  };

  face face_;
  std::function<void()> ready_;
};

}  // namespace host
