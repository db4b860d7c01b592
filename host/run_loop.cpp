/*
 * A single-threaded event loop for plug-in editors: it polls registered descriptors, calls their
 * handlers, then runs the timers that are due. Run, RunOnce and RunFor differ only in how long
 * they repeat step() and how long each step may wait. Callbacks may register and unregister
 * freely, because each pass works on a snapshot of shared entries and skips those no longer live.
 * Stop() sets a flag and writes to an eventfd, which wakes a waiting poll.
 */
#include "host/run_loop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

namespace host {

// Held by shared_ptr, so an entry unregistered during a pass survives in that pass's snapshot;
// `live` then tells the pass to skip it.
struct RunLoop::timerEntry {
  ComPtr<vst3::ITimerHandler> handler;
  std::chrono::milliseconds interval;
  TimePoint due;
  bool live = true;
};

struct RunLoop::handlerEntry {
  ComPtr<vst3::IEventHandler> handler;
  int fd;
  bool live = true;
  // poll said POLLNVAL: the plug-in closed the descriptor without
  // unregistering it. Polling it again would return at once, every time.
  bool closed = false;
};

namespace {

using Loop = InterfaceFace<vst3::IRunLoopVtbl, RunLoop>;

// A reference of our own on a plug-in object.
template <class I>
ComPtr<I> retain(I* p) {
  // Relies on each interface's table beginning with the FUnknown functions, as in COM.
  auto* u = reinterpret_cast<vst3::FUnknown*>(p);
  if (u->vtbl && u->vtbl->addRef) u->vtbl->addRef(p);
  return ComPtr<I>(p);
}

// Keeps the loop alive while it runs callbacks that may drop the last
// reference anyone else had.
class selfRef {
 public:
  explicit selfRef(RunLoop* loop) : loop_(loop) { loop_->addRef(); }
  ~selfRef() { loop_->release(); }
  selfRef(const selfRef&) = delete;
  selfRef& operator=(const selfRef&) = delete;

 private:
  RunLoop* loop_;
};

}  // namespace

const vst3::IRunLoopVtbl RunLoop::kVtbl = {
    &Loop::queryOwn<vst3::IRunLoop_iid>,
    &Loop::addRefSlot,
    &Loop::releaseSlot,
    &RunLoop::registerEventHandler,
    &RunLoop::unregisterEventHandler,
    &RunLoop::registerTimer,
    &RunLoop::unregisterTimer,
};

RunLoop::RunLoop(Clock clock) : face_{&kVtbl, this}, clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
  // Non-blocking, so neither draining it nor Stop() can hang on it.
  wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

RunLoop::~RunLoop() {
  if (wake_ >= 0) ::close(wake_);
}

ObjectRef<RunLoop> RunLoop::create(Clock clock) {
  return ObjectRef<RunLoop>(new RunLoop(std::move(clock)));
}

void RunLoop::Run() {
  selfRef keep(this);
  while (!stop_.exchange(false)) step(-1);
}

// Waits at most `timeout`, with negative values treated as zero, and returns how many callbacks
// ran. It leaves the stop flag alone, so an earlier Stop() still ends the next Run().
size_t RunLoop::RunOnce(std::chrono::milliseconds timeout) {
  selfRef keep(this);
  const auto ms = std::clamp<int64_t>(timeout.count(), 0, INT_MAX);
  return step(static_cast<int>(ms));
}

void RunLoop::RunFor(std::chrono::nanoseconds duration) {
  selfRef keep(this);
  const TimePoint end = clock_() + duration;
  for (TimePoint now = clock_(); now < end; now = clock_()) {
    if (stop_.exchange(false)) return;
    // Rounded up: with 0.4 ms left, rounding down would give a zero wait and spin until the end.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
    step(static_cast<int>(std::min<int64_t>(left, INT_MAX)));
  }
}

void RunLoop::Stop() {
  // Set before the write, so a loop woken by the eventfd finds the flag at its next check.
  stop_.store(true);
  if (wake_ >= 0) {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
  }
}

size_t RunLoop::step(int waitMs) {
  // The wait is cut to the earliest timer, and the timers run even when poll reported nothing.
  size_t ran = runHandlers(waitFor(waitMs, clock_()));
  return ran + runTimers();
}

int RunLoop::waitFor(int limitMs, TimePoint now) const {
  int64_t wait = limitMs;
  for (const auto& t : timers_) {
    // Rounded up: waking early would only spin until the timer is due.
    const int64_t ms =
        std::max<int64_t>(0, std::chrono::ceil<std::chrono::milliseconds>(t->due - now).count());
    // A negative wait means no limit, so the first timer replaces it. With a limit of 50 and
    // timers due in 80 and 20 ms the result is 20; with no timers -1 stays and poll waits
    // indefinitely.
    if (wait < 0 || ms < wait) wait = ms;
  }
  return static_cast<int>(std::min<int64_t>(wait, INT_MAX));
}

size_t RunLoop::runHandlers(int waitMs) {
  // A snapshot: callbacks may change handlers_.
  std::vector<std::shared_ptr<handlerEntry>> watched;
  std::vector<pollfd> fds;
  // The wake descriptor takes slot 0, which is why watched[i] pairs with fds[i + 1] below.
  fds.push_back({wake_, POLLIN, 0});
  for (const auto& h : handlers_) {
    if (h->closed) continue;
    watched.push_back(h);
    fds.push_back({h->fd, POLLIN, 0});
  }
  if (::poll(fds.data(), fds.size(), waitMs) <= 0) return 0;  // timeout or EINTR
  if (fds[0].revents & POLLIN) {
    uint64_t count;
    // Reading resets the counter; left unread, it would make every later poll return at once.
    [[maybe_unused]] ssize_t n = ::read(wake_, &count, sizeof count);
  }
  size_t ran = 0;
  for (size_t i = 0; i < watched.size(); ++i) {
    const short ev = fds[i + 1].revents;
    handlerEntry& h = *watched[i];
    if (ev & POLLNVAL) {
      h.closed = true;
      continue;
    }
    // A hang-up or an error reads as end of file: the handler has to see it.
    if (!(ev & (POLLIN | POLLHUP | POLLERR)) || !h.live) continue;
    // A reference for the length of the call: the handler may unregister itself inside it, which
    // clears h.handler.
    ComPtr<vst3::IEventHandler> call = h.handler;
    call->vtbl->onFDIsSet(call.get(), h.fd);
    ++ran;
  }
  return ran;
}

size_t RunLoop::runTimers() {
  std::vector<std::shared_ptr<timerEntry>> due;
  const TimePoint now = clock_();
  for (const auto& t : timers_) {
    if (t->due > now) continue;
    // Advances from the old deadline so that small delays do not add up. With a 10 ms interval due
    // at 100, running at 105 sets 110. Running at 135 would leave 110 in the past, so the next
    // line sets 145 and the missed ticks are dropped.
    t->due += t->interval;
    if (t->due <= now) t->due = now + t->interval;
    due.push_back(t);
  }
  size_t ran = 0;
  for (const auto& t : due) {
    // An earlier callback in this same pass may have unregistered this timer.
    if (!t->live) continue;
    ComPtr<vst3::ITimerHandler> call = t->handler;
    call->vtbl->onTimer(call.get());
    ++ran;
  }
  return ran;
}

vst3::tresult RunLoop::registerEventHandler(void* self, vst3::IEventHandler* h,
                                            vst3::FileDescriptor fd) {
  if (!self || !h || fd < 0) return vst3::kInvalidArgument;
  RunLoop* loop = Loop::from(self);
  // The same handler may watch several descriptors, but each pair is accepted once.
  for (const auto& e : loop->handlers_) {
    if (e->handler.get() == h && e->fd == fd) return vst3::kInvalidArgument;
  }
  loop->handlers_.push_back(std::make_shared<handlerEntry>(handlerEntry{retain(h), fd}));
  return vst3::kResultOk;
}

vst3::tresult RunLoop::unregisterEventHandler(void* self, vst3::IEventHandler* h) {
  if (!self || !h) return vst3::kInvalidArgument;
  auto& list = Loop::from(self)->handlers_;
  // One handler may watch several descriptors; all of them go.
  auto gone = std::stable_partition(list.begin(), list.end(),
                                    [h](const auto& e) { return e->handler.get() != h; });
  if (gone == list.end()) return vst3::kResultFalse;
  // stable_partition keeps the removed entries intact at the end, so they can still be marked here
  // for a pass that holds them.
  for (auto it = gone; it != list.end(); ++it) {
    (*it)->live = false;
    (*it)->handler.reset();
  }
  list.erase(gone, list.end());
  return vst3::kResultOk;
}

vst3::tresult RunLoop::registerTimer(void* self, vst3::ITimerHandler* h,
                                     vst3::TimerInterval milliseconds) {
  // Over 24 days is no editor's timer, and it keeps the deadlines in range.
  if (!self || !h || milliseconds == 0 || milliseconds > INT_MAX) return vst3::kInvalidArgument;
  RunLoop* loop = Loop::from(self);
  const std::chrono::milliseconds interval(static_cast<int64_t>(milliseconds));
  // The first tick comes one full interval from now, also when an existing timer is registered
  // again.
  const TimePoint due = loop->clock_() + interval;
  // Registering a handler again only changes its interval.
  for (const auto& t : loop->timers_) {
    if (t->handler.get() == h) {
      t->interval = interval;
      t->due = due;
      return vst3::kResultOk;
    }
  }
  loop->timers_.push_back(std::make_shared<timerEntry>(timerEntry{retain(h), interval, due}));
  return vst3::kResultOk;
}

// Returns kResultFalse for a handler that has no timer. Since registering twice only updates the
// entry, there is at most one to remove.
vst3::tresult RunLoop::unregisterTimer(void* self, vst3::ITimerHandler* h) {
  if (!self || !h) return vst3::kInvalidArgument;
  auto& list = Loop::from(self)->timers_;
  auto it =
      std::find_if(list.begin(), list.end(), [h](const auto& t) { return t->handler.get() == h; });
  if (it == list.end()) return vst3::kResultFalse;
  (*it)->live = false;
  (*it)->handler.reset();
  list.erase(it);
  return vst3::kResultOk;
}

}  // namespace host
