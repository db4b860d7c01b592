/*
 * Makes one heap object appear to the host as several interfaces. createComponent links each
 * embedded face back to the object, queries hand out faces, and all of them share one reference
 * count whose end frees both the core component and the object.
 */
#include "bridge/component_object.h"

#include <new>

#include "hostcalls/host_calls.h"
#include "tarnic/format_layer/core_entries.h"

namespace bridge {

vst3::tresult componentQueryInterface(Component* c, const uint8_t* iid, void** obj) {
  if (obj == nullptr) return vst3::kInvalidArgument;
  if (iid == nullptr) {
    *obj = nullptr;
    return vst3::kInvalidArgument;
  }
  void* face = nullptr;
  if (vst3::iidEqual(iid, vst3::FUnknown_iid) || vst3::iidEqual(iid, vst3::IPluginBase_iid) ||
      vst3::iidEqual(iid, vst3::IComponent_iid)) {
    face = c;
  } else if (vst3::iidEqual(iid, vst3::IAudioProcessor_iid)) {
    face = &c->audioProcessor;
  } else if (vst3::iidEqual(iid, vst3::IEditController_iid)) {
    face = &c->editController;
  } else if (vst3::iidEqual(iid, vst3::IUnitInfo_iid)) {
    // Without programs the face stays null and the host gets kNoInterface.
    if (tarnic::CoreFactoryProgramListCount(c->coreComponent) != 0) face = &c->programs;
  } else if (vst3::iidEqual(iid, vst3::IMidiMapping_iid)) {
    if (tarnic::CoreHasMIDIControllerMapping(c->coreComponent) != 0) face = &c->midiMapping;
  }
  *obj = face;
  if (face == nullptr) return vst3::kNoInterface;
  componentAddRef(c);
  return vst3::kResultOk;
}

uint32_t componentAddRef(Component* c) {
  // Relaxed suffices because the caller already holds a reference.
  return static_cast<uint32_t>(c->refCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32_t componentRelease(Component* c) {
  // acq_rel orders other threads' last uses before the delete.
  int32_t left = c->refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0) {
    tarnic::CoreReleaseComponent(c->coreComponent);
    delete c;
  }
  return static_cast<uint32_t>(left);
}

vst3::IComponent* createComponent(tarnic::Handle handle) {
  auto* c = new (std::nothrow) Component;
  // The handle is not released on this path, so it stays with the caller.
  if (c == nullptr) return nullptr;
  c->lpVtbl = &componentVtbl;
  c->audioProcessor = {&audioProcessorVtbl, c};
  c->editController = {&editControllerVtbl, c};
  c->midiMapping = {&midiMappingVtbl, c};
  c->programs = {&programs_vtable, c};
  c->refCount.store(1, std::memory_order_relaxed);
  c->coreComponent = handle;
  // The cast relies on lpVtbl lying at the very start of Component.
  return reinterpret_cast<vst3::IComponent*>(c);
}

}  // namespace bridge
