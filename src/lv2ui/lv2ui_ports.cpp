/*
 * Translates between parameter ids and port numbers: a parameter's place in the layout's id list,
 * added to the first control port, is its port.
 */
#include "lv2ui/lv2ui_ports.h"

#include <algorithm>

namespace lv2ui {

portMap::portMap(tarnic::Processor& processor) : layout_(lv2bridge::layoutOf(processor)) {}

std::optional<uint32_t> portMap::portOf(uint32_t id) const {
  const auto& ids = layout_.parameterIds;
  auto it = std::find(ids.begin(), ids.end(), id);
  if (it == ids.end()) return std::nullopt;
  return layout_.firstControl() + static_cast<uint32_t>(it - ids.begin());
}

std::optional<uint32_t> portMap::idOf(uint32_t port) const {
  const uint32_t first = layout_.firstControl();
  // Ruling out ports below first keeps the unsigned subtraction from wrapping.
  if (port < first || port - first >= layout_.parameterIds.size()) return std::nullopt;
  return layout_.parameterIds[port - first];
}

}  // namespace lv2ui
