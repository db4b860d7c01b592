#include "host/host_application.h"

#include "support/utf16.h"

namespace host {

using Self = Face<vst3::IHostApplicationVtbl, HostApplication>;

const vst3::IHostApplicationVtbl HostApplication::kVtbl = {
    &HostApplication::queryInterface, &HostApplication::addRefSlot,
    &HostApplication::releaseSlot,    &HostApplication::getName,
    &HostApplication::createInstance,
};

Ref<HostApplication> HostApplication::create() {
  return Ref<HostApplication>(new HostApplication());
}

vst3::tresult HostApplication::queryInterface(void* self, const uint8_t* iid, void** obj) {
  if (self == nullptr || obj == nullptr) return vst3::kInvalidArgument;
  if (vst3::iidEqual(iid, vst3::IHostApplication_iid) || vst3::iidEqual(iid, vst3::FUnknown_iid)) {
    Self::from(self)->addRef();
    *obj = self;
    return vst3::kResultOk;
  }
  *obj = nullptr;
  return vst3::kNoInterface;
}

uint32_t HostApplication::addRefSlot(void* self) { return self ? Self::from(self)->addRef() : 0; }
uint32_t HostApplication::releaseSlot(void* self) { return self ? Self::from(self)->release() : 0; }

vst3::tresult HostApplication::getName(void* self, vst3::TChar* name) {
  if (self == nullptr || name == nullptr) return vst3::kInvalidArgument;
  support::putUTF16(name, "corvel-host");
  return vst3::kResultOk;
}

vst3::tresult HostApplication::createInstance(void*, uint8_t*, uint8_t*, void** obj) {
  if (obj) *obj = nullptr;
  return vst3::kResultFalse;
}

}  // namespace host
