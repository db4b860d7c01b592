// What a plug-in factory says about itself, read into plain values on the
// host side. Fixed-size fields are read up to their first zero byte and never
// beyond the field, so an unterminated field cannot run past it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/error.h"
#include "vst3/factory_interfaces.h"

namespace host {

struct FactoryInfo {
  std::string vendor;
  std::string url;
  std::string email;
  int32_t flags = 0;
};

struct ClassInfo {
  std::array<uint8_t, 16> cid{};
  int32_t cardinality = 0;
  std::string category;
  std::string name;

  // The extended record: from IPluginFactory3 (texts in UTF-16) when the
  // factory answers it, else from IPluginFactory2; 0 when it answers neither
  // and the fields below stay empty.
  int extendedFrom = 0;
  uint32_t classFlags = 0;
  std::string subCategories;
  std::string vendor;
  std::string version;
  std::string sdkVersion;
};

// getFactoryInfo; a failing result is an error.
support::Error readFactoryInfo(vst3::IPluginFactory* factory, FactoryInfo* out);

// countClasses and getClassInfo for each index (a failing class is an
// error), and the extended record where the factory gives one.
support::Error readClasses(vst3::IPluginFactory* factory, std::vector<ClassInfo>* out);

// 32 upper-case hex digits, the bytes in memory order.
std::string cidHex(const std::array<uint8_t, 16>& cid);

// The text of a fixed 8-bit field: up to the first zero byte or n bytes.
std::string fieldText(const char* field, size_t n);
// The same for a UTF-16 field of n units, as UTF-8.
std::string fieldText(const char16_t* field, size_t n);

}  // namespace host
