// Descriptors from the class registry: the class's own id, name, version
// and vendor (or the factory's), the factory's URL, and the features the
// product is found under.
#include "clapbridge/clap_factory.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "clapbridge/clap_plugin_instance.h"
#include "clapbridge/clap_plugin_object.h"
#include "framework/bus/configuration.h"
#include "tarnic/instances/class_registry.h"

namespace clapbridge {
namespace {

// Turns the class registry into the descriptors from which a host lists and creates plug-ins.
// buildDescriptors copies each class's texts into an entry, points the entry's descriptor at those
// copies and publishes the finished set through an atomic pointer. The factory's functions read
// that pointer and answer 0 or null until it is set. Entry i stands for class i of the registry,
// and factoryCreate passes that index on to createPlugin.
struct descriptorSet {
  // desc points into the strings and the vector beside it, so an entry must stay in place and
  // unchanged once desc is filled. A short string may hold its text inside the object itself, so
  // even a move can break the pointers.
  struct entry {
    std::string id, name, vendor, url, version;
    std::vector<const char*> features;  // static texts, null-terminated list
    clap::plugin_descriptor desc{};
  };
  std::vector<entry> entries;
};

// Published once, read without a lock by the factory's functions, freed at
// unload.
std::unique_ptr<descriptorSet> descriptorStore;
std::atomic<const descriptorSet*> descriptors{nullptr};

constexpr char kEmpty[] = "";

// The CLAP features of a class, from what it tells VST3 hosts: the main
// category ("Fx", "Instrument"), the sub-categories CLAP has a word for,
// and the main output's channel layout, read from a processor made for the
// purpose.
std::vector<const char*> featuresOf(const tarnic::factoryClass& c) {
  std::vector<const char*> out;
  const tarnic::Info& info = c.info;
  if (info.Category == "Fx") out.push_back(clap::PLUGIN_FEATURE_AUDIO_EFFECT);
  if (info.Category == "Instrument") out.push_back(clap::PLUGIN_FEATURE_INSTRUMENT);
  static constexpr struct {
    std::string_view sub;
    const char* feature;
  } subs[] = {{"Delay", clap::PLUGIN_FEATURE_DELAY},
              {"Reverb", clap::PLUGIN_FEATURE_REVERB},
              {"Filter", clap::PLUGIN_FEATURE_FILTER},
              {"Distortion", clap::PLUGIN_FEATURE_DISTORTION},
              {"EQ", clap::PLUGIN_FEATURE_EQUALIZER},
              {"Dynamics", clap::PLUGIN_FEATURE_COMPRESSOR},
              {"Mastering", clap::PLUGIN_FEATURE_MASTERING},
              {"Analyzer", clap::PLUGIN_FEATURE_ANALYZER},
              {"Tools", clap::PLUGIN_FEATURE_UTILITY},
              {"Synth", clap::PLUGIN_FEATURE_SYNTHESIZER},
              {"Sampler", clap::PLUGIN_FEATURE_SAMPLER}};
  std::string_view rest = info.SubCategories;
  // Splits at '|': "Delay|EQ" gives the token "Delay" and the rest "EQ"; the next round finds no
  // bar, takes "EQ" whole and empties rest, which ends the loop.
  while (!rest.empty()) {
    const size_t bar = rest.find('|');
    const std::string_view token = rest.substr(0, bar);
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    for (const auto& s : subs) {
      // The match is exact, and a repeated token adds its feature once.
      if (token == s.sub && std::find(out.begin(), out.end(), s.feature) == out.end()) {
        out.push_back(s.feature);
      }
    }
  }
  std::unique_ptr<tarnic::Processor> processor = c.plugin->CreateProcessor();
  const bus::Configuration* buses = processor ? processor->GetBuses() : nullptr;
  if (buses != nullptr) {
    for (const bus::Info& b : buses->AudioBuses()) {
      // The first main output decides: the break below ends the search even when its channel count
      // is neither 1 nor 2.
      if (b.Direction != bus::Direction::Output || b.BusType != bus::Type::Main) continue;
      if (b.ChannelCount == 2) out.push_back(clap::PLUGIN_FEATURE_STEREO);
      if (b.ChannelCount == 1) out.push_back(clap::PLUGIN_FEATURE_MONO);
      break;
    }
  }
  out.push_back(nullptr);
  return out;
}

uint32_t factoryCount(const clap::plugin_factory*) {
  // The acquire pairs with the release store in buildDescriptors: whoever sees the pointer also
  // sees the filled entries.
  const descriptorSet* set = descriptors.load(std::memory_order_acquire);
  return set ? static_cast<uint32_t>(set->entries.size()) : 0;
}

const clap::plugin_descriptor* factoryDescriptor(const clap::plugin_factory*, uint32_t index) {
  const descriptorSet* set = descriptors.load(std::memory_order_acquire);
  if (set == nullptr || index >= set->entries.size()) return nullptr;
  return &set->entries[index].desc;
}

const clap::plugin* factoryCreate(const clap::plugin_factory*, const clap::host* host,
                                  const char* plugin_id) {
  const descriptorSet* set = descriptors.load(std::memory_order_acquire);
  if (set == nullptr || host == nullptr || plugin_id == nullptr) return nullptr;
  if (!clap::versionIsCompatible(host->clap_version)) return nullptr;
  for (size_t i = 0; i < set->entries.size(); ++i) {
    if (std::strcmp(set->entries[i].desc.id, plugin_id) != 0) continue;
    // The plug-in gets the set's own descriptor, which lives until unload, and not the host's
    // plugin_id text.
    return createPlugin(host, &set->entries[i].desc, static_cast<int32_t>(i));
  }
  return nullptr;
}

}  // namespace

bool buildDescriptors() {
  // The last deinit leaves the set in place, so a later init ends here and descriptor pointers the
  // host still holds stay good.
  if (descriptors.load(std::memory_order_acquire) != nullptr) return true;
  const tarnic::factoryClassList* classes = tarnic::factoryClasses();
  if (classes == nullptr || classes->empty()) return false;
  auto set = std::make_unique<descriptorSet>();
  // Sized in full before the first desc is filled; growing the vector afterwards would move the
  // entries and leave their pointers dangling.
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
    e.features = featuresOf((*classes)[i]);
    // Filled after the strings and features, since assigning to them later could move their
    // storage.
    e.desc = clap::plugin_descriptor{
        clap::VERSION, e.id.c_str(), e.name.c_str(),    e.vendor.c_str(), e.url.c_str(),
        kEmpty,        kEmpty,       e.version.c_str(), kEmpty,           e.features.data()};
  }
  // Moving the unique_ptr leaves the set at its address. The store comes last because readers take
  // no lock.
  descriptorStore = std::move(set);
  descriptors.store(descriptorStore.get(), std::memory_order_release);
  return true;
}

const clap::plugin_factory pluginFactory = {factoryCount, factoryDescriptor, factoryCreate};

}  // namespace clapbridge
