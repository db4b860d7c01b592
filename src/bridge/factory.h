// The plug-in factory object handed to hosts: a plain IPluginFactory record
// with an atomic reference count that forwards every question to the core.
//
// At most one factory is live at a time (`globalFactory`); creation is
// serialised so concurrent first calls get the same object. The methods
// hold no state beyond the count and may run on any host thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "vst3/factory.h"

namespace bridge {

struct PluginFactory {
  const vst3::IPluginFactoryVtbl* vtbl;
  std::atomic<int32_t> refCount;
};

extern const vst3::IPluginFactoryVtbl factoryVtbl;

// Only recorded: 1 between ModuleEntry and ModuleExit.
extern std::atomic<int> moduleInitialized;

}  // namespace bridge
