// The three symbols a host looks up after loading the library. They are the
// only ones the bundle exports (see the version script).
#include "bridge/factory.h"
#include "tarnic/core_entries.h"
#include "tarnic/startup.h"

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
