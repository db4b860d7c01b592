// The plug-in factory object handed to hosts: a plain factory record with an
// atomic reference count that forwards every question to the core. One table
// serves IPluginFactory, IPluginFactory2 and IPluginFactory3 (each extends
// the one before), so a host asking only for IPluginFactory sees exactly its
// seven slots.
//
// At most one factory is live at a time (`globalFactory`); creation is
// serialised so concurrent first calls get the same object. The methods
// hold no state beyond the count and may run on any host thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "vst3/factory_interfaces.h"

namespace bridge {

struct PluginFactory {
  const vst3::IPluginFactory3Vtbl* vtbl;
  std::atomic<int32_t> refCount;
};

extern const vst3::IPluginFactory3Vtbl factoryVtbl;

// Only recorded: 1 between ModuleEntry and ModuleExit.
extern std::atomic<int> moduleInitialized;

}  // namespace bridge

namespace tarnic {

// The single factory object with one more reference, or null when it cannot
// be allocated. What GetPluginFactory returns; in-process tests call it
// directly.
vst3::IPluginFactory* tarnicGetPluginFactory();

}  // namespace tarnic
