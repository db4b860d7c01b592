/*
 * Converts between UTF-8 and UTF-16 one code point at a time, and builds the fixed-field functions
 * on those whole-string conversions. Damaged input is replaced rather than reported, so no
 * function here returns an error.
 */
#include "support/utf16.h"

#include "support/utf8.h"

namespace support {

std::u16string toUTF16(std::string_view text) {
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = decodeUTF8(text, i);
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600: the top ten bits give 0xD83D, the low ten 0xDE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string fromUTF16(std::u16string_view units) {
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    char16_t u = units[i];
    // The i + 1 test comes first, so a high half at the very end is not read past and becomes a
    // replacement character.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      char32_t cp = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      appendUTF8(out, cp);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      appendUTF8(out, kReplacementChar);
    } else {
      appendUTF8(out, u);
    }
  }
  return out;
}

void putUTF16(char16_t* field, std::string_view text) { putUTF16(field, maxTCharScan, text); }

void putUTF16(char16_t* field, size_t size, std::string_view text) {
  if (!field || size == 0) return;
  std::u16string units = toUTF16(text);
  size_t n = units.size();
  if (n > size - 1) {
    n = size - 1;
    // Never end on the high half of a pair.
    if (n > 0 && units[n - 1] >= 0xD800 && units[n - 1] <= 0xDBFF) --n;
  }
  for (size_t k = 0; k < n; ++k) field[k] = units[k];
  // n is at most size - 1, so the terminator stays inside the field.
  field[n] = 0;
}

std::string takeUTF16(const char16_t* field) {
  if (!field) return {};
  size_t n = 0;
  while (n < maxTCharScan && field[n] != 0) ++n;
  return fromUTF16(std::u16string_view(field, n));
}

}  // namespace support
