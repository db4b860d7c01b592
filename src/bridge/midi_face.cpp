// IMidiMapping face (offered only when the processor maps MIDI controllers).
#include "bridge/component_object.h"
#include "tarnic/format_layer/core_entries.h"

namespace bridge {
namespace {

// self is the address of the midiMapping member, not of the Component, hence the back pointer.
Component* owner(void* self) { return fromFace<MIDIMappingInterface>(self); }

// The query and both count methods act on the whole component, so a reference to this face keeps
// the others valid too.
vst3::tresult midi_queryInterface(void* self, const uint8_t* iid, void** obj) {
  return componentQueryInterface(owner(self), iid, obj);
}
uint32_t midi_addRef(void* self) { return componentAddRef(owner(self)); }
uint32_t midi_release(void* self) { return componentRelease(owner(self)); }

vst3::tresult midi_mapping_assignment(void* self, int32_t busIndex, int16_t channel,
                                      int16_t midiControllerNumber, uint32_t* id) {
  // The assigned parameter id is returned through this pointer, so null is refused before the core
  // is called.
  if (id == nullptr) return vst3::kInvalidArgument;
  return tarnic::CoreGetMIDIControllerAssignment(owner(self)->coreComponent, busIndex, channel,
                                                 midiControllerNumber, id);
}

}  // namespace

// Slot order is fixed by the interface.
const vst3::IMidiMappingVtbl midiMappingVtbl = {
    .queryInterface = midi_queryInterface,
    .addRef = midi_addRef,
    .release = midi_release,
    .getMidiControllerAssignment = midi_mapping_assignment,
};

}  // namespace bridge
