// UTF-8 decoding shared by the quoting, UTF-16 and parsing code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace support {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Length of the valid UTF-8 sequence at the start of s, or 0 when the first
// bytes are not one (overlong forms, surrogates and values past U+10FFFF are
// invalid).
size_t validUTF8Length(std::string_view s);

// Decodes the code point at s[i] and advances i; invalid bytes give U+FFFD and
// advance by one byte.
char32_t decodeUTF8(std::string_view s, size_t& i);

void appendUTF8(std::string& out, char32_t cp);

}  // namespace support
