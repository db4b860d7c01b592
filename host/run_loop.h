// The host's Linux run loop (IRunLoop) for plug-in editors: repeating timers
// and file-descriptor handlers served by a poll loop on the host's UI
// thread. Plug-ins find it through queryInterface on the host's IPlugFrame.
//
// Lifecycle: create, hand runLoop() to a frame, then drive it with Run()
// (until Stop) or, in tests, RunOnce/RunFor. A registration holds one
// reference on its handler until it is unregistered or the loop is
// destroyed; a handler being called holds one more for the call, so a
// callback may unregister itself, or any other handler, and what it
// unregistered is not called again in that round.
//
// Threads: register, unregister and the Run calls belong to the one UI
// thread; Stop may be called from any thread (it wakes the poll).
//
// Timing: a timer fires at its interval from registration; a timer that
// falls behind by a whole interval or more fires once and starts again from
// now, instead of firing in a burst.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "host/com.h"
#include "vst3/view_interfaces.h"

namespace host {

class RunLoop final : public RefCounted {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  // Tests pass a clock of their own to step timers without waiting.
  using Clock = std::function<TimePoint()>;

  static ObjectRef<RunLoop> create(Clock clock = {});

  vst3::IRunLoop* runLoop() { return face_.as<vst3::IRunLoop>(); }

  // Serves timers and handlers until Stop; a Stop that came earlier makes it
  // return at once. Each Stop ends one Run.
  void Run();
  // Waits at most `timeout` (or until the next timer is due) for a readable
  // descriptor, then runs what is ready and what is due. The number of
  // callbacks made.
  size_t RunOnce(std::chrono::milliseconds timeout);
  // RunOnce until `duration` has passed on the loop's clock, or Stop.
  void RunFor(std::chrono::nanoseconds duration);
  void Stop();

  size_t timerCount() const { return timers_.size(); }
  size_t handlerCount() const { return handlers_.size(); }

 private:
  struct timerEntry;
  struct handlerEntry;

  explicit RunLoop(Clock clock);
  ~RunLoop() override;
  // waitMs < 0: no limit besides the timers.
  size_t step(int waitMs);
  int waitFor(int limitMs, TimePoint now) const;
  size_t runHandlers(int waitMs);
  size_t runTimers();

  static vst3::tresult registerEventHandler(void* self, vst3::IEventHandler* handler,
                                            vst3::FileDescriptor fd);
  static vst3::tresult unregisterEventHandler(void* self, vst3::IEventHandler* handler);
  static vst3::tresult registerTimer(void* self, vst3::ITimerHandler* handler,
                                     vst3::TimerInterval milliseconds);
  static vst3::tresult unregisterTimer(void* self, vst3::ITimerHandler* handler);
  static const vst3::IRunLoopVtbl kVtbl;

  InterfaceFace<vst3::IRunLoopVtbl, RunLoop> face_;
  Clock clock_;
  int wake_ = -1;  // eventfd written by Stop
  std::atomic<bool> stop_{false};
  std::vector<std::shared_ptr<timerEntry>> timers_;
  std::vector<std::shared_ptr<handlerEntry>> handlers_;
};

}  // namespace host
