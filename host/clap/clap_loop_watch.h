// A timer for the host run loop (host/run_loop.h) that calls a function:
// how the CLAP host serves timer-support on the same loop as its windows
// (posix-fd-support goes through host/fd_watch.h). The loop holds a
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

}  // namespace host
