// The VST3 view's host: the frame's resizeView and the run loop's timers,
// through the format layer's AbiLayer table.
#include <cstdint>
#include <limits>

#include "support/format.h"
#include "tarnic/format_layer/abi_layer.h"
#include "tarnic/format_layer/core_errors.h"
#include "tarnic/view/view_host.h"

namespace tarnic {

support::Error vst3ViewHost::requestResize(EditorSize size) {
  constexpr int64_t maxEdge = std::numeric_limits<int32_t>::max();
  if (size.Width <= 0 || size.Height <= 0 || int64_t{rect.left} + size.Width > maxEdge ||
      int64_t{rect.top} + size.Height > maxEdge) {
    return ErrInvalidArgument();
  }
  const vst3::ViewRect wanted{rect.left, rect.top, rect.left + size.Width, rect.top + size.Height};
  // The stored rect changes when the host's onSize follows.
  vst3::tresult result = abiLayer().requestPlugViewResize(native, wanted);
  if (result != vst3::kResultOk) return support::errorf("host resizeView returned %d", result);
  return {};
}

bool vst3ViewHost::startTimer(Handle tick, uint64_t milliseconds, uintptr_t& timer) {
  vst3::ITimerHandler* host = abiLayer().startPlugViewTimer(native, tick, milliseconds);
  timer = reinterpret_cast<uintptr_t>(host);
  return host != nullptr;
}

void vst3ViewHost::stopTimer(uintptr_t timer) {
  abiLayer().stopPlugViewTimer(reinterpret_cast<vst3::ITimerHandler*>(timer));
}

}  // namespace tarnic
