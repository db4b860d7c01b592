// The delay effect's product registration: the factory's vendor information
// and its two plug-in classes (the main class with its own editor and the
// host-panel class without one). The library's start-up code registers it
// once while loading, on the loading thread (startup.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/error.h"
#include "tarnic/tarnic.h"

namespace corvelline {

// The vendor's reverse-domain prefix of the class ids.
inline constexpr const char* kIDPrefix = "com.orvanelabs";
inline constexpr const char* kVendor = "Orvane Labs";
inline constexpr const char* kVendorURL = "https://orvanelabs.com";
// The main class's name, also the editor's title.
inline constexpr const char* kName = "Corvel";

// One registered class of the delay.
class effect final : public tarnic::Plugin {
 public:
  explicit effect(bool hostPanel) : hostPanel(hostPanel) {}

  tarnic::Info GetInfo() const override;
  std::unique_ptr<tarnic::Processor> CreateProcessor() override;

  bool hostPanel;
};

// Name, factory information and classes; registration is the framework's.
using Product = tarnic::Product;

// The product the library registers at load.
Product corvelLineProduct();

}  // namespace corvelline
