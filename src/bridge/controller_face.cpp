// IEditController face. The component is its own controller: initialize and
// terminate belong to the component face and are answered here without
// calling the core.
#include <cstring>

#include "bridge/component_object.h"
#include "bridge/plug_view.h"
#include "tarnic/format_layer/core_entries.h"

namespace bridge {
namespace {

// A host calling through this face passes the address of the editController member, which lies
// inside the Component, so the record is reached through the stored back pointer. Casting self
// straight to Component would read the wrong fields.
Component* owner(void* self) { return fromFace<EditControllerInterface>(self); }
tarnic::Handle handleOf(void* self) { return owner(self)->coreComponent; }

// The query goes to the routine shared by the component's faces. The count is shared too, so a
// reference taken through the controller keeps the whole record alive.
vst3::tresult controller_queryInterface(void* self, const uint8_t* iid, void** obj) {
  return componentQueryInterface(owner(self), iid, obj);
}
uint32_t controller_addRef(void* self) { return componentAddRef(owner(self)); }
uint32_t controller_release(void* self) { return componentRelease(owner(self)); }

// The host context is neither kept nor referenced, and repeated calls succeed without changing
// anything.
vst3::tresult controller_initialize(void*, vst3::FUnknown*) { return vst3::kResultOk; }
vst3::tresult controller_terminate(void*) { return vst3::kResultOk; }

// In VST3 this receives the state saved by the component half, so that the controller can match
// it; setState and getState below carry the controller's own state. The two streams must not be
// swapped.
vst3::tresult controller_setComponentState(void* self, vst3::IBStream* stream) {
  return tarnic::CoreEditControllerSetComponentState(handleOf(self), stream);
}
vst3::tresult controller_setState(void* self, vst3::IBStream* stream) {
  return tarnic::CoreEditControllerSetState(handleOf(self), stream);
}
vst3::tresult controller_getState(void* self, vst3::IBStream* stream) {
  return tarnic::CoreEditControllerGetState(handleOf(self), stream);
}
int32_t controller_getParameterCount(void* self) {
  return tarnic::CoreEditControllerGetParameterCount(handleOf(self));
}
// index is a position in the range given by getParameterCount, whereas the value methods below
// take the parameter's id. The two numbers need not be equal.
vst3::tresult controller_getParameterInfo(void* self, int32_t index, vst3::ParameterInfo* info) {
  return tarnic::CoreEditControllerGetParameterInfo(handleOf(self), index, info);
}
// The core takes the text buffer before the value.
vst3::tresult controller_getParamStringByValue(void* self, uint32_t id, double value,
                                               vst3::TChar* string) {
  return tarnic::CoreEditControllerGetParamStringByValue(handleOf(self), id, string, value);
}
vst3::tresult controller_getParamValueByString(void* self, uint32_t id, vst3::TChar* string,
                                               double* value) {
  return tarnic::CoreEditControllerGetParamValueByString(handleOf(self), id, string, value);
}
// This and the next two methods return a bare double, so there is no result code to report an
// unknown id. Whatever the core returns reaches the host as a value.
double controller_normalizedParamToPlain(void* self, uint32_t id, double value) {
  return tarnic::CoreEditControllerNormalizedParamToPlain(handleOf(self), id, value);
}
double controller_plainParamToNormalized(void* self, uint32_t id, double plain) {
  return tarnic::CoreEditControllerPlainParamToNormalized(handleOf(self), id, plain);
}
double controller_getParamNormalized(void* self, uint32_t id) {
  return tarnic::CoreEditControllerGetParamNormalized(handleOf(self), id);
}
vst3::tresult controller_setParamNormalized(void* self, uint32_t id, double value) {
  return tarnic::CoreEditControllerSetParamNormalized(handleOf(self), id, value);
}
// No reference is taken on the handler here; the pointer goes to the core as it came.
vst3::tresult controller_setComponentHandler(void* self, vst3::IComponentHandler* handler) {
  return tarnic::CoreEditControllerSetComponentHandler(handleOf(self), handler);
}
vst3::IPlugView* controller_createView(void* self, vst3::FIDString name) {
  // The null test must come first because strcmp may not be given a null pointer. The match is
  // exact and case-sensitive, so "Editor" yields no view.
  if (name == nullptr || std::strcmp(name, "editor") != 0) return nullptr;
  // self already points at a record that begins with the controller table, so it can serve as the
  // view's owner. createPlugView takes a reference on it, and the component therefore outlives the
  // view.
  return createPlugView(static_cast<vst3::IEditController*>(self), handleOf(self));
}

}  // namespace

// Hosts call these slots by position, so their order is part of the binary interface. C++ also
// requires the designators to follow the order in which the table declares its fields.
const vst3::IEditControllerVtbl editControllerVtbl = {
    .queryInterface = controller_queryInterface,
    .addRef = controller_addRef,
    .release = controller_release,
    .initialize = controller_initialize,
    .terminate = controller_terminate,
    .setComponentState = controller_setComponentState,
    .setState = controller_setState,
    .getState = controller_getState,
    .getParameterCount = controller_getParameterCount,
    .getParameterInfo = controller_getParameterInfo,
    .getParamStringByValue = controller_getParamStringByValue,
    .getParamValueByString = controller_getParamValueByString,
    .normalizedParamToPlain = controller_normalizedParamToPlain,
    .plainParamToNormalized = controller_plainParamToNormalized,
    .getParamNormalized = controller_getParamNormalized,
    .setParamNormalized = controller_setParamNormalized,
    .setComponentHandler = controller_setComponentHandler,
    .createView = controller_createView,
};

}  // namespace bridge
