// Where a class's parameters sit among its LV2 ports, as the plug-in's own
// description lays them out (lv2bridge/lv2_layout.h): the control input of
// each parameter that has one, by id and back.
#pragma once

#include <cstdint>
#include <optional>

#include "lv2bridge/lv2_layout.h"

namespace tarnic {
class Processor;
}

namespace lv2ui {

class portMap {
 public:
  portMap() = default;
  explicit portMap(tarnic::Processor& processor);

  std::optional<uint32_t> portOf(uint32_t id) const;
  std::optional<uint32_t> idOf(uint32_t port) const;

 private:
  lv2bridge::portLayout layout_;
};

}  // namespace lv2ui
