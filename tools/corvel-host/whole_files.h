// Whole files: read at once, and written through a ReplacingFile so that an
// older file stays until the new one is complete. For states and PNGs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/format.h"

namespace host {

support::Error readFile(const std::string& path, std::vector<uint8_t>& out);
support::Error writeReplacing(const std::string& path, const std::vector<uint8_t>& data);

}  // namespace host
