// lv2_descriptor, the binary's one entry point, and the descriptor table
// behind it: built once, under a lock, at the first call from any thread.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "lv2bridge/lv2_classes.h"
#include "lv2bridge/lv2_instance.h"
#include "tarnic/instances/class_registry.h"
#include "tarnic/instances/guard.h"
#include "tarnic/instances/startup_latch.h"

namespace lv2bridge {
namespace {

// The descriptors hold bare pointers into the strings of uris, so both live in one object and
// neither vector may change once the table is published.
struct descriptorSet {
  std::vector<std::string> uris;
  std::vector<LV2_Descriptor> descriptors;
};

std::once_flag built;
std::unique_ptr<descriptorSet> table;

const descriptorSet* descriptors() {
  // A first call that finds no classes also uses up the flag: table stays null and later calls
  // answer null too.
  std::call_once(built, [] {
    tarnic::waitForStartup();
    tarnic::recoverPanic("lv2_descriptor", [] {
      const tarnic::factoryClassList* classes = tarnic::factoryClasses();
      if (classes == nullptr || classes->empty()) return;
      auto set = std::make_unique<descriptorSet>();
      for (const tarnic::factoryClass& c : *classes) {
        set->uris.push_back(classURI(c.info, tarnic::globalFactoryInfo()));
      }
      // A second loop, because uris must have its final size before c_str() is taken: a growing
      // vector moves its strings, and a short string's characters can lie inside the string object
      // itself.
      for (const std::string& uri : set->uris) {
        set->descriptors.push_back(LV2_Descriptor{uri.c_str(), instantiate, connectPort, activate,
                                                  run, deactivate, cleanup, extensionData});
      }
      table = std::move(set);
    });
  });
  return table.get();
}

}  // namespace

std::string classURI(const tarnic::Info& info, const tarnic::FactoryInfo& factory) {
  // Trailing slashes go first: base "x//" with ID "AB" gives "x/lv2/AB", and a URL made only of
  // slashes falls to the urn form.
  std::string base = factory.URL;
  while (!base.empty() && base.back() == '/') base.pop_back();
  if (base.empty()) return "urn:tarnic:lv2:" + info.ID;
  return base + "/lv2/" + info.ID;
}

const LV2_Descriptor* descriptorAt(uint32_t index) {
  const descriptorSet* set = descriptors();
  if (set == nullptr || index >= set->descriptors.size()) return nullptr;
  return &set->descriptors[index];
}

int32_t classIndexOf(const LV2_Descriptor* descriptor) {
  const descriptorSet* set = descriptors();
  if (set == nullptr || descriptor == nullptr) return -1;
  for (size_t i = 0; i < set->descriptors.size(); ++i) {
    // Matched by address, so a copy of a descriptor gives -1. The position is the class index
    // because the table gets one entry per class, in list order.
    if (&set->descriptors[i] == descriptor) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace lv2bridge

// LV2_SYMBOL_EXPORT is extern "C" with default visibility.
LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
  return lv2bridge::descriptorAt(index);
}
