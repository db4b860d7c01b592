#include "lv2ui/lv2ui_classes.h"

#include <memory>
#include <mutex>
#include <vector>

#include "lv2bridge/lv2_classes.h"
#include "tarnic/api/editor_view.h"
#include "tarnic/api/plugin.h"
#include "tarnic/instances/class_registry.h"
#include "tarnic/instances/guard.h"

namespace lv2ui {

namespace {

struct descriptorSet {
  struct entry {
    std::string uri;
    int32_t classIndex = -1;
    LV2UI_Descriptor desc{};
  };
  // Never moved once built: hosts keep the descriptors' addresses.
  std::vector<std::unique_ptr<entry>> entries;
};

std::once_flag built;
std::unique_ptr<descriptorSet> descriptors;

// A processor may offer the capability and still make no editor (the
// host-panel class): the editor is made, and dropped unattached, which
// opens no window and reads no font.
bool hasEditor(const tarnic::factoryClass& c) {
  std::unique_ptr<tarnic::Processor> p = c.plugin->CreateProcessor();
  auto* provider = dynamic_cast<tarnic::EditorProvider*>(p.get());
  return provider && provider->CreateEditor(tarnic::EditorContext{}) != nullptr;
}

void build() {
  auto set = std::make_unique<descriptorSet>();
  // A class whose processor throws while it is made has no UI; the others
  // keep theirs.
  if (const tarnic::factoryClassList* classes = tarnic::factoryClasses()) {
    for (size_t i = 0; i < classes->size(); ++i) {
      const tarnic::factoryClass& c = (*classes)[i];
      if (!tarnic::recoverPanic("lv2ui_descriptor", [&] { return hasEditor(c); }, false)) continue;
      auto e = std::make_unique<descriptorSet::entry>();
      e->uri = uiURI(c);
      e->classIndex = static_cast<int32_t>(i);
      e->desc = descriptorTemplate;
      e->desc.URI = e->uri.c_str();
      set->entries.push_back(std::move(e));
    }
  }
  descriptors = std::move(set);
}

}  // namespace

std::string pluginURI(const tarnic::factoryClass& c) {
  return lv2bridge::classURI(c.info, tarnic::globalFactoryInfo());
}

std::string uiURI(const tarnic::factoryClass& c) { return pluginURI(c) + "#ui"; }

const LV2UI_Descriptor* descriptorAt(uint32_t index) {
  std::call_once(built, [] { tarnic::recoverPanic("lv2ui_descriptor", [] { build(); }); });
  if (!descriptors || index >= descriptors->entries.size()) return nullptr;
  return &descriptors->entries[index]->desc;
}

int32_t classOf(const LV2UI_Descriptor* descriptor) {
  if (!descriptors || !descriptor) return -1;
  for (const auto& e : descriptors->entries) {
    if (&e->desc == descriptor) return e->classIndex;
  }
  return -1;
}

}  // namespace lv2ui
