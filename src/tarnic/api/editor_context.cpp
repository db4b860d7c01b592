/*
 * Forwards each editor request to the callback held in the context. An unset callback is answered
 * with ErrNotImplemented, because calling an empty std::function would throw
 * std::bad_function_call.
 */
#include "tarnic/api/editor_view.h"
#include "tarnic/format_layer/core_errors.h"

namespace tarnic {

support::Error EditorContext::RequestResize(EditorSize size) const {
  if (!resize) return ErrNotImplemented();
  return resize(size);
}

std::pair<EditorTimerStop, support::Error> EditorContext::StartTimer(
    std::chrono::nanoseconds interval, EditorTick tick) const {
  if (!startTimer) return {nullptr, ErrNotImplemented()};
  return startTimer(interval, std::move(tick));
}

support::Error EditorContext::MarkDirty() const {
  if (!markDirty) return ErrNotImplemented();
  return markDirty();
}

}  // namespace tarnic
