/*
 * Fills the vtable a plug-in calls to identify, count and name its host; the first three slots
 * come from the shared face template and only the two host calls are written here.
 */
#include "host/host_application.h"

#include "support/utf16.h"

namespace host {

using Self = InterfaceFace<vst3::IHostApplicationVtbl, HostApplication>;

const vst3::IHostApplicationVtbl HostApplication::kVtbl = {
    &Self::queryOwn<vst3::IHostApplication_iid>,
    &Self::addRefSlot,
    &Self::releaseSlot,
    &HostApplication::getName,
    &HostApplication::createInstance,
};

ObjectRef<HostApplication> HostApplication::create() {
  return ObjectRef<HostApplication>(new HostApplication());
}

vst3::tresult HostApplication::getName(void* self, vst3::TChar* name) {
  if (self == nullptr || name == nullptr) return vst3::kInvalidArgument;
  support::putUTF16(name, "corvel-host");
  return vst3::kResultOk;
}

vst3::tresult HostApplication::createInstance(void*, uint8_t*, uint8_t*, void** obj) {
  // Cleared before the refusal, so a caller that ignores the result finds null.
  if (obj) *obj = nullptr;
  return vst3::kResultFalse;
}

}  // namespace host
