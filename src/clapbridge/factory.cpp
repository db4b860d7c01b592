// Descriptors from the class registry: the class's own id, name, version
// and vendor (or the factory's), the factory's URL, and the features the
// product is found under.
#include "clapbridge/factory.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "clapbridge/instance.h"
#include "clapbridge/plugin_object.h"
#include "tarnic/instances/class_registry.h"

namespace clapbridge {
namespace {

// Each `desc` holds raw pointers into the strings of its own entry. Moving an entry or changing a
// string after `desc` is filled can leave those pointers dangling.
struct descriptorSet {
  struct entry {
    std::string id, name, vendor, url, version;
    clap::plugin_descriptor desc{};
  };
  // Sized once before any entry is filled; growing it later would move the strings.
  std::vector<entry> entries;
};

// Published once, read without a lock by the factory's functions, freed at
// unload.
std::unique_ptr<descriptorSet> descriptorStore;
// The release store in buildDescriptors pairs with the acquire loads here, so a reader that sees
// the pointer also sees the finished entries.
std::atomic<const descriptorSet*> descriptors{nullptr};

// The product is a stereo delay effect: the CLAP features hosts sort by.
constexpr const char* kFeatures[] = {clap::PLUGIN_FEATURE_AUDIO_EFFECT, clap::PLUGIN_FEATURE_DELAY,
                                     clap::PLUGIN_FEATURE_STEREO, nullptr};
constexpr char kEmpty[] = "";

// Reports 0 until buildDescriptors has succeeded.
uint32_t factoryCount(const clap::plugin_factory*) {
  const descriptorSet* set = descriptors.load(std::memory_order_acquire);
  return set ? static_cast<uint32_t>(set->entries.size()) : 0;
}

// The result points into the published set, so the caller must not free it. An index past the end
// gives null.
const clap::plugin_descriptor* factoryDescriptor(const clap::plugin_factory*, uint32_t index) {
  const descriptorSet* set = descriptors.load(std::memory_order_acquire);
  if (set == nullptr || index >= set->entries.size()) return nullptr;
  return &set->entries[index].desc;
}

// Gives null for a missing argument, an incompatible host version or an unknown id. The set must
// be built first.
const clap::plugin* factoryCreate(const clap::plugin_factory*, const clap::host* host,
                                  const char* plugin_id) {
  const descriptorSet* set = descriptors.load(std::memory_order_acquire);
  if (set == nullptr || host == nullptr || plugin_id == nullptr) return nullptr;
  if (!clap::versionIsCompatible(host->clap_version)) return nullptr;
  for (size_t i = 0; i < set->entries.size(); ++i) {
    if (std::strcmp(set->entries[i].desc.id, plugin_id) != 0) continue;
    // The position doubles as the class index, because buildDescriptors fills entries in registry
    // order. If two classes shared an id, the first would be chosen.
    return createPlugin(host, &set->entries[i].desc, static_cast<int32_t>(i));
  }
  return nullptr;
}

}  // namespace

// Once published, the set is kept: a repeated call returns true without rebuilding, so descriptors
// already handed out stay valid. With no classes it publishes nothing and returns false, and a
// later call can try again.
bool buildDescriptors() {
  if (descriptors.load(std::memory_order_acquire) != nullptr) return true;
  const tarnic::factoryClassList* classes = tarnic::factoryClasses();
  if (classes == nullptr || classes->empty()) return false;
  auto set = std::make_unique<descriptorSet>();
  set->entries.resize(classes->size());
  const tarnic::FactoryInfo& factory = tarnic::globalFactoryInfo();
  for (size_t i = 0; i < classes->size(); ++i) {
    const tarnic::Info& info = (*classes)[i].info;
    descriptorSet::entry& e = set->entries[i];
    e.id = info.ID;
    e.name = info.Name;
    e.vendor = info.Vendor.empty() ? factory.Vendor : info.Vendor;
    e.url = factory.URL;
    e.version = info.Version;
    // Taken after the strings have their final values, since assigning to them could move their
    // text. The initialiser is positional and must follow CLAP's field order.
    e.desc = clap::plugin_descriptor{clap::VERSION, e.id.c_str(), e.name.c_str(),
                                     e.vendor.c_str(), e.url.c_str(), kEmpty, kEmpty,
                                     e.version.c_str(), kEmpty, kFeatures};
  }
  // Ownership moves first, then the pointer is published. Moving the unique_ptr leaves the entries
  // where they are.
  descriptorStore = std::move(set);
  descriptors.store(descriptorStore.get(), std::memory_order_release);
  return true;
}

const clap::plugin_factory pluginFactory = {factoryCount, factoryDescriptor, factoryCreate};

}  // namespace clapbridge
