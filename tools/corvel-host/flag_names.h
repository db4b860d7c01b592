// Names of the bits set in a flag word, for the listings.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace host {

struct FlagName {
  int32_t bit;
  const char* name;
};

// "a, b" for the known bits that are set; "none" when no known bit is.
inline std::string flagNames(int32_t flags, std::initializer_list<FlagName> known) {
  std::string out;
  for (const auto& k : known) {
    if (flags & k.bit) {
      if (!out.empty()) out += ", ";
      out += k.name;
    }
  }
  return out.empty() ? "none" : out;
}

}  // namespace host
