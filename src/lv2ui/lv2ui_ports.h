// Where a class's parameters sit among its LV2 ports: the audio ports come
// first (inputs, then outputs, one port per channel of each bus), then one
// control port per parameter in the registry's order.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tarnic {
class componentImpl;
}

namespace lv2ui {

class portMap {
 public:
  portMap() = default;
  // From the instance's buses and registry as they are now.
  explicit portMap(const tarnic::componentImpl& c);

  std::optional<uint32_t> portOf(uint32_t id) const;
  std::optional<uint32_t> idOf(uint32_t port) const;
  uint32_t firstControlPort() const { return first_; }
  const std::vector<uint32_t>& ids() const { return ids_; }

 private:
  uint32_t first_ = 0;
  std::vector<uint32_t> ids_;  // parameter id of control port first_ + i
};

}  // namespace lv2ui
