// IAudioProcessor face.
#include "bridge/component_object.h"
#include "tarnic/format_layer/core_entries.h"

namespace bridge {
namespace {

// The host's pointer here is to the audio face inside the component, not to the component, so each
// entry must first get back to the owning object.
Component* owner(void* self) { return fromFace<AudioProcessorInterface>(self); }
tarnic::Handle handleOf(void* self) { return owner(self)->coreComponent; }

// Shares its lookup with the IComponent face, so an id gives the same pointer whichever of the two
// is asked.
vst3::tresult audio_queryInterface(void* self, const uint8_t* iid, void** obj) {
  return componentQueryInterface(owner(self), iid, obj);
}
// Counts on the whole object: a reference taken through this face keeps the others alive too, and
// the last release through it deletes them all.
uint32_t audio_addRef(void* self) { return componentAddRef(owner(self)); }
uint32_t audio_release(void* self) { return componentRelease(owner(self)); }

vst3::tresult audio_setBusArrangements(void* self, vst3::SpeakerArrangement* inputs, int32_t numIns,
                                       vst3::SpeakerArrangement* outputs, int32_t numOuts) {
  return tarnic::CoreAudioSetBusArrangements(handleOf(self), inputs, numIns, outputs, numOuts);
}
vst3::tresult audio_getBusArrangement(void* self, vst3::BusDirection dir, int32_t index,
                                      vst3::SpeakerArrangement* arr) {
  return tarnic::CoreAudioGetBusArrangement(handleOf(self), dir, index, arr);
}
vst3::tresult audio_canProcessSampleSize(void* self, int32_t size) {
  return tarnic::CoreAudioCanProcessSampleSize(handleOf(self), size);
}
uint32_t audio_getLatencySamples(void* self) {
  return tarnic::CoreAudioGetLatencySamples(handleOf(self));
}
vst3::tresult audio_setupProcessing(void* self, vst3::ProcessSetup* setup) {
  return tarnic::CoreAudioSetupProcessing(handleOf(self), setup);
}
vst3::tresult audio_setProcessing(void* self, vst3::TBool state) {
  // TBool is one byte wide in VST 3, so only that byte of the argument carries the flag.
  return tarnic::CoreAudioSetProcessing(handleOf(self), lowByte(state));
}
vst3::tresult audio_process(void* self, vst3::ProcessData* data) {
  return tarnic::CoreAudioProcess(handleOf(self), data);
}
uint32_t audio_getTailSamples(void* self) {
  return tarnic::CoreAudioGetTailSamples(handleOf(self));
}

}  // namespace

// Hosts call by position in this table, so its order is part of the binary interface: the three
// FUnknown entries, then those of IAudioProcessor. C++ requires designated initialisers in
// declaration order, so a swapped pair does not compile.
const vst3::IAudioProcessorVtbl audioProcessorVtbl = {
    .queryInterface = audio_queryInterface,
    .addRef = audio_addRef,
    .release = audio_release,
    .setBusArrangements = audio_setBusArrangements,
    .getBusArrangement = audio_getBusArrangement,
    .canProcessSampleSize = audio_canProcessSampleSize,
    .getLatencySamples = audio_getLatencySamples,
    .setupProcessing = audio_setupProcessing,
    .setProcessing = audio_setProcessing,
    .process = audio_process,
    .getTailSamples = audio_getTailSamples,
};

}  // namespace bridge
