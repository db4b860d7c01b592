// The three symbols a host looks up after loading the library. They are the
// only ones the bundle exports (see the version script).
#include "bridge/factory_object.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/startup_latch.h"

#define CORVEL_EXPORT extern "C" __attribute__((visibility("default")))

// The host handle is not needed: nothing is loaded relative to the library.
CORVEL_EXPORT bool ModuleEntry(void* /*sharedLibraryHandle*/) {
  tarnic::waitForStartup();
  tarnic::tarnicModuleEntry();
  return true;
}

CORVEL_EXPORT bool ModuleExit() {
  tarnic::waitForStartup();
  tarnic::tarnicModuleExit();
  return true;
}

CORVEL_EXPORT vst3::IPluginFactory* GetPluginFactory() {
  tarnic::waitForStartup();
  return tarnic::tarnicGetPluginFactory();
}
