// IComponent: the object's own face.
#include "bridge/component_object.h"
#include "tarnic/format_layer/core_entries.h"

namespace bridge {
namespace {

// Here self is the component's own address, as returned by createComponent, so no step from an
// embedded face to its owner is needed.
vst3::tresult component_queryInterface(void* self, const uint8_t* iid, void** obj) {
  return componentQueryInterface(fromSelf(self), iid, obj);
}
uint32_t component_addRef(void* self) { return componentAddRef(fromSelf(self)); }
// Deletes the object when this was the last reference, so self must not be used afterwards unless
// another reference is held.
uint32_t component_release(void* self) { return componentRelease(fromSelf(self)); }

// The host's context is only passed on; this layer neither stores it nor takes a reference.
vst3::tresult component_initialize(void* self, vst3::FUnknown* context) {
  return tarnic::CoreComponentInitialize(fromSelf(self)->coreComponent, context);
}
// Leaves the object and its core handle in place; both go in componentRelease with the last
// reference.
vst3::tresult component_terminate(void* self) {
  return tarnic::CoreComponentTerminate(fromSelf(self)->coreComponent);
}
// There is no separate controller class: hosts query the component itself.
vst3::tresult component_getControllerClassId(void*, uint8_t*) { return vst3::kNotImplemented; }
vst3::tresult component_setIoMode(void* self, vst3::IoMode mode) {
  return tarnic::CoreComponentSetIoMode(fromSelf(self)->coreComponent, mode);
}
int32_t component_getBusCount(void* self, vst3::MediaType type, vst3::BusDirection dir) {
  return tarnic::CoreComponentGetBusCount(fromSelf(self)->coreComponent, type, dir);
}
vst3::tresult component_getBusInfo(void* self, vst3::MediaType type, vst3::BusDirection dir,
                                   int32_t index, vst3::BusInfo* bus) {
  return tarnic::CoreComponentGetBusInfo(fromSelf(self)->coreComponent, type, dir, index, bus);
}
// Answers without asking the core and leaves both routing structures unwritten.
vst3::tresult component_getRoutingInfo(void*, vst3::RoutingInfo*, vst3::RoutingInfo*) {
  return vst3::kNotImplemented;
}
// The flag is narrowed with lowByte as in setActive, because a TBool argument is meaningful only
// in its single byte.
vst3::tresult component_activateBus(void* self, vst3::MediaType type, vst3::BusDirection dir,
                                    int32_t index, vst3::TBool state) {
  return tarnic::CoreComponentActivateBus(fromSelf(self)->coreComponent, type, dir, index,
                                          lowByte(state));
}
vst3::tresult component_setActive(void* self, vst3::TBool state) {
  return tarnic::CoreComponentSetActive(fromSelf(self)->coreComponent, lowByte(state));
}
// The stream remains the host's: it is lent to the core for this call, with no reference taken
// here.
vst3::tresult component_setState(void* self, vst3::IBStream* stream) {
  return tarnic::CoreComponentSetState(fromSelf(self)->coreComponent, stream);
}
vst3::tresult component_getState(void* self, vst3::IBStream* stream) {
  return tarnic::CoreComponentGetState(fromSelf(self)->coreComponent, stream);
}

}  // namespace

// The order follows the inheritance chain: FUnknown's three entries, then initialize and terminate
// from IPluginBase, then IComponent's own. That is why componentQueryInterface can return this one
// face for all three ids.
const vst3::IComponentVtbl componentVtbl = {
    .queryInterface = component_queryInterface,
    .addRef = component_addRef,
    .release = component_release,
    .initialize = component_initialize,
    .terminate = component_terminate,
    .getControllerClassId = component_getControllerClassId,
    .setIoMode = component_setIoMode,
    .getBusCount = component_getBusCount,
    .getBusInfo = component_getBusInfo,
    .getRoutingInfo = component_getRoutingInfo,
    .activateBus = component_activateBus,
    .setActive = component_setActive,
    .setState = component_setState,
    .getState = component_getState,
};

}  // namespace bridge
