/*
 * Decodes and encodes single UTF-8 code points. The public decoders share decodeFirst, whose 0 for
 * invalid input becomes a replacement character in decodeUTF8, while appendUTF8 goes the other
 * way.
 */
#include "support/utf8.h"

namespace support {

namespace {

// Length of the valid sequence at the start of s (0 when invalid) and its
// code point in cp.
size_t decodeFirst(std::string_view s, char32_t& cp) {
  if (s.empty()) return 0;
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(0);
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  size_t n;
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(k) & 0x3F);
  }
  // The lead byte alone can't rule these out: E0 80 80 decodes to 0, an overlong form, and ED A0
  // 80 to the surrogate 0xD800.
  if (n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) return 0;
  if (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) return 0;
  return n;
}

}  // namespace

size_t validUTF8Length(std::string_view s) {
  char32_t cp;
  return decodeFirst(s, cp);
}

char32_t decodeUTF8(std::string_view s, size_t& i) {
  char32_t cp = 0;
  // i must not exceed s.size(), or substr throws.
  size_t n = decodeFirst(s.substr(i), cp);
  if (n == 0) {
    // Advancing even on failure keeps a caller's loop from sticking on a bad byte.
    ++i;
    return kReplacementChar;
  }
  i += n;
  return cp;
}

void appendUTF8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace support
