// The component object: one heap record per plug-in instance that is at once
// the host's IComponent, IAudioProcessor, IEditController and, when the
// instance qualifies, IUnitInfo and IMidiMapping.
//
// Every face starts with its function-table pointer, so a pointer to a face
// is an interface pointer of that interface. All faces share one atomic
// reference count; the faces never change after creation, so any face may be
// used from any host thread. Each method answers a constant or forwards to
// the core entry named after it with the instance handle; the core
// serialises the instance's state. At count zero the core is told first
// (CoreReleaseComponent), then the record is freed.
//
// Three names sit close together: bridge::Component is this ABI record;
// tarnic::Component (instances/component_wrapper.h) is the core's interface
// of one instance, implemented by componentImpl; componentWrapper::handle
// points back at this record, while tarnic::Handle is the integer id it
// carries (coreComponent).
#pragma once

#include <atomic>
#include <cstdint>

#include "tarnic/format_layer/abi_layer.h"
#include "vst3/base.h"
#include "vst3/component_interfaces.h"
#include "vst3/controller_interfaces.h"
#include "vst3/processor_interfaces.h"

namespace bridge {

struct Component;

struct AudioProcessorInterface {
  const vst3::IAudioProcessorVtbl* lpVtbl;
  Component* component;
};

struct EditControllerInterface {
  const vst3::IEditControllerVtbl* lpVtbl;
  Component* component;
};

struct MIDIMappingInterface {
  const vst3::IMidiMappingVtbl* lpVtbl;
  Component* component;
};

struct ProgramInfoInterface {
  const vst3::IUnitInfoVtbl* lpVtbl;
  Component* component;
};

struct Component {
  const vst3::IComponentVtbl* lpVtbl;  // the object's address is its IComponent face
  AudioProcessorInterface audioProcessor;
  EditControllerInterface editController;
  MIDIMappingInterface midiMapping;
  ProgramInfoInterface programs;
  std::atomic<int32_t> refCount;
  tarnic::Handle coreComponent;
};

extern const vst3::IComponentVtbl componentVtbl;
extern const vst3::IAudioProcessorVtbl audioProcessorVtbl;
extern const vst3::IEditControllerVtbl editControllerVtbl;
extern const vst3::IMidiMappingVtbl midiMappingVtbl;
extern const vst3::IUnitInfoVtbl programs_vtable;

// Shared by every face (each face's slot casts its self pointer and calls
// these with the Component).
vst3::tresult componentQueryInterface(Component* c, const uint8_t* iid, void** obj);
uint32_t componentAddRef(Component* c);
uint32_t componentRelease(Component* c);

inline Component* fromSelf(void* self) { return static_cast<Component*>(self); }
template <class Face>
Component* fromFace(void* self) {
  return static_cast<Face*>(self)->component;
}

// Makes the component object for a registered handle (one reference, owned
// by the caller), or null; the core asks for it through its AbiLayer table.
vst3::IComponent* createComponent(tarnic::Handle handle);

// Boolean states reach the core narrowed to 0 or 1 from the low byte.
inline bool lowByte(vst3::TBool state) { return (state & 0xFF) != 0; }

}  // namespace bridge
