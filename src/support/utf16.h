// UTF-16 text fields of the host records (128 units, zero-terminated).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace support {

inline constexpr size_t maxTCharScan = 128;

// Writes UTF-8 `text` (invalid bytes become U+FFFD) into a 128-unit field: at
// most 127 units, never half a surrogate pair, then a zero unit. The units
// after the terminator are left as they were.
void putUTF16(char16_t* field, std::string_view text);
// The same for a field of `units` units (at most units - 1 of text).
void putUTF16(char16_t* field, size_t units, std::string_view text);

// Reads up to the first zero unit or 128 units; unpaired surrogates become
// U+FFFD.
std::string takeUTF16(const char16_t* field);

// Whole-string conversions, same replacement rules.
std::u16string toUTF16(std::string_view text);
std::string fromUTF16(std::u16string_view units);

}  // namespace support
