// What a plug-in module registers: the factory's vendor information and its
// classes, and the one macro that registers them while the library loads.
//
//   TARNIC_REGISTER_PRODUCT(tarnic::Product{
//       .Name = "Example Gain",
//       .Factory = {"Orvane Labs", "https://orvanelabs.com", ""},
//       .Classes = {tarnic::ClassOf<Gain>({.ID = "com.orvanelabs.example-gain", ...})},
//   });
//
// Write it once per module, at namespace scope, in a source file compiled
// into the module itself (the linker drops archive members nothing refers
// to; tarnic_add_plugin compiles its SOURCES into the module). A second use
// in the same module is a duplicate-symbol link error.
//
// The registration runs on the loading thread during the library's static
// initialisation, and releases the start-up latch
// (instances/startup_latch.h) whatever it gives. Nothing escapes it: an
// exception escaping a static initialiser would call std::terminate inside
// the host's dlopen and take the host down. A failure is written as one line, "tarnic: register at load: ...",
// and the factory then offers no classes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/error.h"
#include "tarnic/api/plugin.h"
#include "tarnic/instances/class_registry.h"

namespace tarnic {

struct Product {
  std::string Name = {};
  FactoryInfo Factory = {};
  std::vector<std::shared_ptr<Plugin>> Classes = {};

  // Sets the factory information (unless all three fields are empty) and
  // registers the classes; an empty class list does nothing. Errors:
  // "<Name>: <error>", and then the earlier registration stays.
  support::Error Register() const;
  // Register, with a failure raised as a fatal error.
  void MustRegister() const;
};

// The object TARNIC_REGISTER_PRODUCT defines: builds the product and
// registers it from its constructor, which never throws.
class LoadTimeRegistration {
 public:
  explicit LoadTimeRegistration(Product (*make)()) noexcept;
  LoadTimeRegistration(const LoadTimeRegistration&) = delete;
  LoadTimeRegistration& operator=(const LoadTimeRegistration&) = delete;
};

}  // namespace tarnic

// The marker has C linkage, so it names the same symbol from any namespace;
// startup_latch.cpp refers to it weakly to tell a module without registration.
#define TARNIC_REGISTER_PRODUCT(...)                                                               \
  extern "C" [[gnu::visibility("hidden"), gnu::used]] const bool tarnic_product_registered = true; \
  static const ::tarnic::LoadTimeRegistration tarnicLoadTimeRegistration(                          \
      []() -> ::tarnic::Product { return __VA_ARGS__; })
