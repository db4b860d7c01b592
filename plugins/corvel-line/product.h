// The delay effect's product registration: the factory's vendor information
// and its two plug-in classes (the main class with its own editor and the
// host-panel class without one). Runs once from the library's load-time
// start-up code, on the loading thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/error.h"
#include "tarnic/plugin.h"
#include "tarnic/registry.h"

namespace corvelline {

// The vendor's reverse-domain prefix of the class ids.
inline constexpr const char* kIDPrefix = "com.orvanelabs";
inline constexpr const char* kVendor = "Orvane Labs";
inline constexpr const char* kVendorURL = "https://orvanelabs.com";

// One registered class of the delay.
class effect final : public tarnic::Plugin {
 public:
  explicit effect(bool hostPanel) : hostPanel(hostPanel) {}

  tarnic::Info GetInfo() const override;
  std::unique_ptr<tarnic::Processor> CreateProcessor() override;

  bool hostPanel;
};

struct Product {
  std::string Name;
  tarnic::FactoryInfo Factory;
  std::vector<std::shared_ptr<tarnic::Plugin>> Classes;

  // Sets the factory information (unless all empty) and registers the
  // classes; an empty class list does nothing. Errors: "<Name>: <error>".
  support::Error Register() const;
  // Register, with a failure raised as a fatal error.
  void MustRegister() const;
};

// The product the library registers at load.
Product corvelLineProduct();

}  // namespace corvelline
