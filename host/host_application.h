// The host context handed to initialize(): IHostApplication with the name
// "corvel-host". It creates no objects for the plug-in (createInstance
// answers kResultFalse), so plug-ins that need host messages fall back to
// direct calls. Any thread; the reference count is atomic.
#pragma once

#include "host/com.h"
#include "vst3/controller_interfaces.h"

namespace host {

class HostApplication final : public RefCounted {
 public:
  static ObjectRef<HostApplication> create();

  vst3::IHostApplication* application() { return face_.as<vst3::IHostApplication>(); }
  vst3::FUnknown* unknown() { return face_.as<vst3::FUnknown>(); }

 private:
  HostApplication() : face_{&kVtbl, this} {}

  static vst3::tresult getName(void* self, vst3::TChar* name);
  static vst3::tresult createInstance(void* self, uint8_t* cid, uint8_t* iid, void** obj);
  static const vst3::IHostApplicationVtbl kVtbl;

  InterfaceFace<vst3::IHostApplicationVtbl, HostApplication> face_;
};

}  // namespace host
