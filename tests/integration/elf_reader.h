// Reads the dynamic symbol table and the needed libraries of a 64-bit
// little-endian ELF shared object, enough to check what a module exports.
#pragma once

#include <string>
#include <vector>

#include "support/error.h"

namespace integration {

struct dynamicInfo {
  std::vector<std::string> definedSymbols;  // global or weak, defined in the file
  std::vector<std::string> needed;          // DT_NEEDED entries
};

support::Error readDynamicInfo(const std::string& path, dynamicInfo* out);

}  // namespace integration
