// The host's side of one editor view as the view bridge sees it: resize
// requests and run-loop timers. One implementation per format layer:
// vst3ViewHost (the IPlugView face with its frame and run loop, reached
// through the layer's AbiLayer table) and the CLAP layer's.
//
// Lifecycle: owned by its bridge from the view's creation to the bridge's
// end. After the view's final release the bridge makes no more resize or
// timer requests, but still stops the timers it started.
//
// Threads: the host's UI thread only.
#pragma once

#include <cstdint>

#include "support/error.h"
#include "tarnic/api/editor_view.h"
#include "tarnic/format_layer/core_entries.h"
#include "vst3/view_interfaces.h"

namespace tarnic {

class editorViewHost {
 public:
  virtual ~editorViewHost() = default;
  // Asks the host for a new size. No error means the host agreed; the size
  // the bridge keeps changes when the host's resize call follows (or, for a
  // format whose host answers yes and calls nothing, inside this call).
  virtual support::Error requestResize(EditorSize size) = 0;
  // A host timer whose ticks reach CorePlugViewTimerTick(tick) every
  // `milliseconds`; false when the host has no timers or refuses. `timer`
  // is then the host's token, given back once to stopTimer.
  virtual bool startTimer(Handle tick, uint64_t milliseconds, uintptr_t& timer) = 0;
  // Safe from inside the timer's own tick; a later tick does nothing.
  virtual void stopTimer(uintptr_t timer) = 0;
};

// The VST3 view: the IPlugView face the core received at creation and the
// rect last agreed with the host through onSize.
class vst3ViewHost final : public editorViewHost {
 public:
  vst3ViewHost(vst3::IPlugView* view, EditorSize size)
      : native(view), rect{0, 0, size.Width, size.Height} {}

  support::Error requestResize(EditorSize size) override;
  bool startTimer(Handle tick, uint64_t milliseconds, uintptr_t& timer) override;
  void stopTimer(uintptr_t timer) override;

  vst3::IPlugView* native;
  vst3::ViewRect rect;
};

}  // namespace tarnic
