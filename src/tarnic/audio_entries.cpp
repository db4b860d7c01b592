// Core entries of the processing path.
#include "tarnic/component.h"
#include "tarnic/core_entries.h"
#include "tarnic/guard.h"
#include "tarnic/handles.h"
#include "vst3/processor.h"

namespace tarnic {

// Forwards handle-based processing calls to the component and turns its answers into result codes.
// Each entry looks up the wrapper inside a recovery helper, so a fatal error raised in the lookup
// or the component is handled there. A missing wrapper gives kResultFalse, as does an error from
// the component; an empty error gives kResultOk.
vst3::tresult CoreAudioSetupProcessing(Handle h, vst3::ProcessSetup* setup) {
  return recoverPanicResult("CoreAudioSetupProcessing", [&]() -> vst3::tresult {
    componentWrapper* w = getComponent(h);
    if (w == nullptr || setup == nullptr) return vst3::kResultFalse;
    processSetup s;
    s.processMode = setup->processMode;
    s.symbolicSampleSize = setup->symbolicSampleSize;
    s.maxSamplesPerBlock = setup->maxSamplesPerBlock;
    s.sampleRate = setup->sampleRate;
    return w->component->SetupProcessing(&s) ? vst3::kResultFalse : vst3::kResultOk;
  });
}

vst3::tresult CoreAudioSetProcessing(Handle h, bool state) {
  return recoverPanicResult("CoreAudioSetProcessing", [&]() -> vst3::tresult {
    componentWrapper* w = getComponent(h);
    if (w == nullptr) return vst3::kResultFalse;
    return w->component->SetProcessing(state) ? vst3::kResultFalse : vst3::kResultOk;
  });
}

vst3::tresult CoreAudioProcess(Handle h, vst3::ProcessData* data) {
  // A caught fatal error reports success: the host keeps calling.
  return recoverPanic("CoreAudioProcess", [&]() -> vst3::tresult {
    componentWrapper* w = getComponent(h);
    if (w == nullptr) return vst3::kResultFalse;
    // A null data pointer needs no test here, because Process answers it with an error that
    // becomes kResultFalse.
    return w->component->Process(data) ? vst3::kResultFalse : vst3::kResultOk;
  });
}

}  // namespace tarnic
