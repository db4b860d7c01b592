// Copying text into the fixed 8-bit fields of the host records.
#pragma once

#include <cstddef>
#include <string_view>

namespace support {

// At most n - 1 bytes, cut before a UTF-8 continuation byte so no character
// is split, the rest of the n bytes zero. Does nothing for a null buffer or
// n == 0.
void copyTruncated(char* buffer, size_t n, std::string_view text);

}  // namespace support
