// What the core needs from the format layer above it (the VST3 bridge):
// making the component object for a new instance, and the host's frame and
// run loop for the editor. The layer hands the core this table once, while
// the library loads (installAbiLayer); the core never names a symbol the
// layer defines, so it links and tests on its own and a second format's
// layer can sit beside the first.
//
// Until a layer is installed every slot gives its neutral answer: no
// component object (the instance is not created), kResultFalse for a
// resize, no timer.
#pragma once

#include <cstdint>

#include "vst3/base.h"

namespace vst3 {
struct IComponent;
struct IPlugView;
struct ITimerHandler;
struct ViewRect;
}  // namespace vst3

namespace tarnic {

using Handle = uintptr_t;

struct AbiLayer {
  // The component object for a registered handle (one reference, owned by
  // the caller), or null.
  vst3::IComponent* (*createComponent)(Handle handle);
  // frame.resizeView(view, rect) holding a reference on the frame and on the
  // view for the call, so the host may release the view inside it; the
  // host's result, or kResultFalse without a frame. UI thread; `view` is the
  // IPlugView face the core received at creation.
  vst3::tresult (*requestPlugViewResize)(vst3::IPlugView* view, const vst3::ViewRect& rect);
  // A timer registered with the run loop of the view's frame that ticks
  // CorePlugViewTimerTick(id) every `milliseconds`; null when the frame has
  // no run loop or the loop refuses. The caller owns it until
  // stopPlugViewTimer.
  vst3::ITimerHandler* (*startPlugViewTimer)(vst3::IPlugView* view, Handle id,
                                             uint64_t milliseconds);
  // Unregisters the timer and lets go of it; a later tick from the host does
  // nothing. Once per started timer; safe from inside its own tick.
  void (*stopPlugViewTimer)(vst3::ITimerHandler* timer);
};

// Called by the layer during load-time initialisation, before any entry can
// run; `layer` must stay valid until unload. A later call replaces the table.
void installAbiLayer(const AbiLayer& layer);

// The installed table (or the neutral one). Any thread.
const AbiLayer& abiLayer();

}  // namespace tarnic
