#include "lv2ui/lv2ui_ports.h"

#include <algorithm>

#include "framework/bus/configuration.h"
#include "framework/param/parameter.h"
#include "framework/param/registry.h"
#include "tarnic/component/component_impl.h"

namespace lv2ui {

portMap::portMap(const tarnic::componentImpl& c) {
  if (const bus::Configuration* buses = c.buses()) {
    for (const bus::Info& b : buses->AudioBuses()) first_ += static_cast<uint32_t>(b.ChannelCount);
  }
  if (const param::Registry* reg = c.registry()) {
    for (const param::Parameter* p : reg->All()) ids_.push_back(p->ID);
  }
}

std::optional<uint32_t> portMap::portOf(uint32_t id) const {
  auto it = std::find(ids_.begin(), ids_.end(), id);
  if (it == ids_.end()) return std::nullopt;
  return first_ + static_cast<uint32_t>(it - ids_.begin());
}

std::optional<uint32_t> portMap::idOf(uint32_t port) const {
  if (port < first_ || port - first_ >= ids_.size()) return std::nullopt;
  return ids_[port - first_];
}

}  // namespace lv2ui
