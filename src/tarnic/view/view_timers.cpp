// Editor timers through the host's side of the view. Each timer's tick runs
// under a handle of its own in the view handle map; the host's timer only
// carries that handle, so a tick that arrives after the timer stopped (or
// after the view is gone) finds nothing and does nothing.
#include <algorithm>

#include "tarnic/format_layer/core_errors.h"
#include "tarnic/view/view_bridge.h"
#include "tarnic/view/view_handles.h"

namespace tarnic {

uint64_t timerMilliseconds(std::chrono::nanoseconds interval) {
  const auto ns = static_cast<uint64_t>(interval.count());
  return ns / 1'000'000 + (ns % 1'000'000 != 0 ? 1 : 0);
}

void editorViewBridge::stopHostTimer(const editorTimer& t) {
  host_->stopTimer(t.host);
  deleteViewHandle(t.tick);
}

std::pair<EditorTimerStop, support::Error> editorViewBridge::startTimer(
    std::chrono::nanoseconds interval, EditorTick tick) {
  if (!tick || interval.count() <= 0) return {nullptr, ErrInvalidArgument()};
  if (!connected() || (attachment != editorAttaching && attachment != editorAttached)) {
    return {nullptr, ErrNotImplemented()};
  }
  auto action = std::make_shared<editorTickAction>();
  action->bridge = weak_from_this();
  action->tick = std::move(tick);
  const Handle id = registerTickAction(std::move(action));
  uintptr_t host = 0;
  if (!host_->startTimer(id, timerMilliseconds(interval), host)) {
    // Linux has no UI timer to fall back on besides the host's run loop.
    deleteViewHandle(id);
    return {nullptr, ErrNotImplemented()};
  }
  timers.push_back({id, host});
  std::weak_ptr<editorViewBridge> weak = weak_from_this();
  EditorTimerStop stop = [weak, id] {
    if (std::shared_ptr<editorViewBridge> b = weak.lock()) b->stopTimer(id);
  };
  return {std::move(stop), {}};
}

void editorViewBridge::stopTimer(Handle tick) {
  auto it = std::find_if(timers.begin(), timers.end(),
                         [tick](const editorTimer& t) { return t.tick == tick; });
  if (it == timers.end()) return;
  const editorTimer t = *it;
  // Out of the set before the host call: the host may tick or stop others
  // from inside unregisterTimer.
  timers.erase(it);
  stopHostTimer(t);
}

void editorViewBridge::stopTimers() {
  while (!timers.empty()) {
    const editorTimer t = timers.back();
    timers.pop_back();
    stopHostTimer(t);
  }
}

}  // namespace tarnic
