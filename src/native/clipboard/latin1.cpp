/*
 * Converts text between UTF-8 and Latin-1 one character at a time; decodeUTF8 moves the index on
 * in both UTF-8 loops.
 */
#include "native/clipboard/latin1.h"

#include "support/utf8.h"

namespace native {

std::string toLatin1(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = support::decodeUTF8(utf8, i);
    out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
  }
  return out;
}

bool beyondLatin1(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    if (support::decodeUTF8(utf8, i) > 0xFF) return true;
  }
  return false;
}

std::string latin1ToUTF8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  // Unsigned, so bytes from 0x80 up do not turn negative: 0xE9 is appended as C3 A9.
  for (unsigned char c : latin1) support::appendUTF8(out, c);
  return out;
}

}  // namespace native
