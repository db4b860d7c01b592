// The class registry: the factory's vendor information and the list of
// plug-in classes the library offers.
//
// SetFactoryInfo and RegisterClasses run during load-time start-up on one
// thread. Readers (the factory entries, instance creation) may run on any
// host thread: both values are published atomically and a published value
// is never changed or freed while the library is loaded.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/error.h"
#include "tarnic/api/plugin.h"

namespace tarnic {

struct FactoryInfo {
  std::string Vendor;
  std::string URL;
  std::string Email;
};

// Replaces all three fields of the information reported to hosts.
void SetFactoryInfo(const FactoryInfo& info);

// Validates and publishes the class list; on failure nothing changes.
support::Error RegisterClasses(const std::vector<std::shared_ptr<Plugin>>& plugins);

// --- internal to the core ---

struct factoryClass {
  std::shared_ptr<Plugin> plugin;
  std::array<uint8_t, 16> cid{};
  std::string name;
  Info info;  // as GetInfo gave it at registration, for the extended records
};

using factoryClassList = std::vector<factoryClass>;

// The published list, or null before the first successful registration.
const factoryClassList* factoryClasses();

// The information reported to hosts (the framework's default until
// SetFactoryInfo).
const FactoryInfo& globalFactoryInfo();

}  // namespace tarnic
