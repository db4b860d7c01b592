// Source: where a panel finds the parameter object behind a control's id.
// RegistrySource serves it from a plug-in's parameter registry.
//
// Threads: asked only while New builds the panel; the parameters it hands
// out must outlive the panel.
#pragma once

#include <cstdint>

namespace param {
class Parameter;
class Registry;
}  // namespace param

namespace panelkit {

class Source {
 public:
  virtual ~Source() = default;
  // Null when there is none.
  virtual param::Parameter* Get(uint32_t id) const = 0;
};

class RegistrySource final : public Source {
 public:
  explicit RegistrySource(const param::Registry& registry) : registry_(registry) {}
  param::Parameter* Get(uint32_t id) const override;

 private:
  const param::Registry& registry_;
};

}  // namespace panelkit
