// Core entries of the processing path.
#include <limits>

#include "tarnic/audio/output_silence.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/guard.h"
#include "tarnic/instances/handles.h"
#include "vst3/processor_interfaces.h"

namespace tarnic {

// Copies the host's fields into the core's own processSetup, so the component does not work on the
// host's struct. Errors convert to true, which is why a true result maps to kResultFalse here and
// in the entries below; the error text is not passed on.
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
  // Marks a caught failure. The lambda returns only kResultFalse or kResultOk, so this value
  // cannot be mistaken for an ordinary result.
  constexpr vst3::tresult kCaught = std::numeric_limits<vst3::tresult>::min();
  const vst3::tresult r = recoverPanic(
      "CoreAudioProcess",
      [&]() -> vst3::tresult {
        componentImpl* c = implOf(getComponent(h));
        if (c == nullptr) return vst3::kResultFalse;
        return c->Process(data) ? vst3::kResultFalse : vst3::kResultOk;
      },
      kCaught);
  // An error that Process returned leaves here as kResultFalse, without the silencing below.
  if (r != kCaught) return r;
  // A caught fatal error reports success, so the host keeps calling; what
  // the processor left half-written in the outputs must not be played.
  silenceOutputs(data);
  return vst3::kResultOk;
}

// The result is kResultFalse both when the handle has no component and when the processor has no
// reset capability, so a host cannot tell the two apart.
vst3::tresult CoreAudioReset(Handle h) {
  return recoverPanicResult("CoreAudioReset", [&]() -> vst3::tresult {
    componentImpl* c = implOf(getComponent(h));
    return c != nullptr && c->Reset() ? vst3::kResultOk : vst3::kResultFalse;
  });
}

}  // namespace tarnic
