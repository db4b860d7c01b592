// The module's one exported symbol. init and deinit are counted: hosts
// may nest them, and only the first init and the last deinit do anything.
#include <cstring>
#include <mutex>

#include "clap/entry.h"
#include "clapbridge/clap_factory.h"
#include "tarnic/instances/guard.h"
#include "tarnic/instances/startup_latch.h"

namespace clapbridge {
namespace {

std::mutex entryMu;
int entryCount = 0;

bool entryInit(const char* /*plugin_path*/) {
  tarnic::waitForStartup();
  std::lock_guard lock(entryMu);
  // Building the descriptors makes a processor of each class: nothing it
  // throws may reach the host.
  if (entryCount == 0 && !tarnic::recoverPanic(
                             "clap_entry.init", [] { return buildDescriptors(); }, false)) {
    return false;
  }
  ++entryCount;
  return true;
}

void entryDeinit() {
  std::lock_guard lock(entryMu);
  // An unpaired deinit changes nothing.
  if (entryCount > 0) --entryCount;
}

const void* entryGetFactory(const char* factory_id) {
  if (factory_id == nullptr || std::strcmp(factory_id, clap::PLUGIN_FACTORY_ID) != 0) {
    return nullptr;
  }
  return &pluginFactory;
}

}  // namespace
}  // namespace clapbridge

extern "C" const clap::plugin_entry clap_entry = {
    clap::VERSION, clapbridge::entryInit, clapbridge::entryDeinit, clapbridge::entryGetFactory};
