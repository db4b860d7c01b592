/*
 * Keeps one shared factory object and turns a class id into a component instance for the host.
 * tarnicGetPluginFactory either adds a reference to the live factory or allocates a new one, with
 * factoryMu guarding the global pointer. The count itself changes without that lock, so the getter
 * and the final release must cooperate when the last reference disappears. Class questions go
 * straight to the core, while createInstance also queries the new component for the requested
 * interface.
 */
#include "bridge/factory_object.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "tarnic/format_layer/core_entries.h"

namespace bridge {

std::atomic<int> moduleInitialized{0};

namespace {

std::mutex factoryMu;
PluginFactory* globalFactory = nullptr;  // guarded by factoryMu

PluginFactory* self(void* p) { return static_cast<PluginFactory*>(p); }

vst3::tresult factory_queryInterface(void* p, const uint8_t* iid, void** obj) {
  if (!obj) return vst3::kInvalidArgument;
  if (vst3::iidEqual(iid, vst3::FUnknown_iid) || vst3::iidEqual(iid, vst3::IPluginFactory_iid) ||
      vst3::iidEqual(iid, vst3::IPluginFactory2_iid) ||
      vst3::iidEqual(iid, vst3::IPluginFactory3_iid)) {
    // Relaxed ordering is enough because the caller already holds a reference, so the object
    // cannot disappear during the call.
    self(p)->refCount.fetch_add(1, std::memory_order_relaxed);
    *obj = p;
    return vst3::kResultOk;
  }
  *obj = nullptr;
  return vst3::kNoInterface;
}

uint32_t factory_addRef(void* p) {
  return uint32_t(self(p)->refCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32_t factory_release(void* p) {
  PluginFactory* f = self(p);
  int32_t count = f->refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (count == 0) {
    {
      // Taking the lock before freeing makes a getter that has already read globalFactory finish
      // with its count first. The comparison is needed because such a getter may have found the
      // count at zero and stored a new factory, which must stay registered.
      std::lock_guard<std::mutex> lock(factoryMu);
      if (globalFactory == f) globalFactory = nullptr;
    }
    // The record came from malloc and its atomic from placement new, so the atomic is destroyed by
    // hand and the memory goes back through free, not delete.
    f->refCount.~atomic();
    std::free(f);
  }
  return uint32_t(count);
}

vst3::tresult factory_getFactoryInfo(void*, vst3::PFactoryInfo* info) {
  // A null record is answered with success here, unlike in the class queries below.
  if (!info) return vst3::kResultOk;
  tarnic::CoreGetFactoryInfo(info->vendor, info->url, info->email, &info->flags);
  return vst3::kResultOk;
}

int32_t factory_countClasses(void*) { return tarnic::CoreCountClasses(); }

vst3::tresult factory_getClassInfo(void*, int32_t index, vst3::PClassInfo* info) {
  if (!info) return vst3::kInvalidArgument;
  // Fields the core does not write then reach the host as zeros instead of leftover memory.
  std::memset(info, 0, sizeof *info);
  return tarnic::CoreGetClassInfo(index, info->cid, &info->cardinality, info->category, info->name);
}

vst3::tresult factory_getClassInfo2(void*, int32_t index, vst3::PClassInfo2* info) {
  if (!info) return vst3::kInvalidArgument;
  std::memset(info, 0, sizeof *info);
  return tarnic::CoreGetClassInfo2(index, info);
}

vst3::tresult factory_getClassInfoUnicode(void*, int32_t index, vst3::PClassInfoW* info) {
  if (!info) return vst3::kInvalidArgument;
  std::memset(info, 0, sizeof *info);
  return tarnic::CoreGetClassInfoUnicode(index, info);
}

// Nothing of ours needs the host's context (the editor's run loop comes
// through its plug frame), so it is neither kept nor referenced.
vst3::tresult factory_setHostContext(void*, vst3::FUnknown*) { return vst3::kResultOk; }

vst3::tresult factory_createInstance(void*, const uint8_t* cid, const uint8_t* iid, void** obj) {
  if (!obj) return vst3::kInvalidArgument;
  *obj = nullptr;
  if (!cid || !iid) return vst3::kInvalidArgument;
  vst3::IComponent* instance = tarnic::CoreCreateInstance(cid);
  if (!instance) return vst3::kNoInterface;
  // A successful query raises the count from 1 to 2 and the release below brings it back to 1,
  // leaving the host with the only reference.
  vst3::tresult result = instance->vtbl->queryInterface(instance, iid, obj);
  // Drops the creation reference; after a failed query this destroys the
  // instance.
  instance->vtbl->release(instance);
  if (result != vst3::kResultOk) {
    *obj = nullptr;
    // Whatever code the failed query gave, the host sees kNoInterface.
    return vst3::kNoInterface;
  }
  return vst3::kResultOk;
}

}  // namespace

// The initialisers are positional and must follow the table's slot order: the seven IPluginFactory
// slots, then getClassInfo2, then the two added by IPluginFactory3.
const vst3::IPluginFactory3Vtbl factoryVtbl = {
    factory_queryInterface, factory_addRef,        factory_release,
    factory_getFactoryInfo, factory_countClasses,  factory_getClassInfo,
    factory_createInstance, factory_getClassInfo2, factory_getClassInfoUnicode,
    factory_setHostContext,
};

}  // namespace bridge

namespace tarnic {

void tarnicModuleEntry() { bridge::moduleInitialized.store(1); }

void tarnicModuleExit() { bridge::moduleInitialized.store(0); }

vst3::IPluginFactory* tarnicGetPluginFactory() {
  using bridge::PluginFactory;
  // Held across both the lookup and the creation, so two first callers cannot each build a
  // factory.
  std::lock_guard<std::mutex> lock(bridge::factoryMu);
  if (PluginFactory* f = bridge::globalFactory) {
    // A factory whose count already reached zero is being freed by its last
    // release on another thread; it must not be revived.
    int32_t count = f->refCount.load(std::memory_order_relaxed);
    // A failed exchange reloads count. If it was read as 1 and the last release then drops it to
    // 0, the exchange fails, the loop ends and a new factory is made. A plain increment would hand
    // out memory about to be freed.
    while (count > 0) {
      if (f->refCount.compare_exchange_weak(count, count + 1, std::memory_order_relaxed)) {
        return reinterpret_cast<vst3::IPluginFactory*>(f);
      }
    }
  }
  void* memory = std::malloc(sizeof(PluginFactory));
  if (!memory) return nullptr;
  auto* f = static_cast<PluginFactory*>(memory);
  f->vtbl = &bridge::factoryVtbl;
  new (&f->refCount) std::atomic<int32_t>(1);
  // This may replace the pointer to a factory still on its way to being freed; factory_release
  // allows for that.
  bridge::globalFactory = f;
  return reinterpret_cast<vst3::IPluginFactory*>(f);
}

}  // namespace tarnic
