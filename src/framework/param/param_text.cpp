/*
 * Trims, lowers and compares UTF-8 text for the parameter parsers, and reads strict numbers. The
 * three text functions walk their input through next, which yields either a code point or a
 * negative code for an invalid byte, and hand the code points to isSpace, lowerRune or foldRune.
 * parseNumber stands apart and works on bytes.
 */
#include "framework/param/param_text.h"

#include <charconv>
#include <cstdint>

#include "support/utf8.h"

namespace param {

namespace {

bool isSpace(char32_t c) {
  switch (c) {
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U' ':
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

char32_t lowerRune(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
  // U+00D7 is the multiplication sign; adding 32 would turn it into the division sign.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130) return U'i';
    if (c == 0x178) return 0xFF;
    // Capitals are odd in these two runs (0x139 becomes 0x13A) but even in the paired letters
    // handled below (0x100 becomes 0x101).
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    if (c == 0x149 || c == 0x138 || c == 0x17F) return c;
    return (c & 1) ? c : c + 1;
  }
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x460 && c <= 0x4FF && !(c >= 0x482 && c <= 0x489)) {
    if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c + 1 : c;
    if (c == 0x4C0) return 0x4CF;
    return (c & 1) ? c : c + 1;
  }
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;  // fullwidth A-Z
  return c;
}

// Folding for comparison: lower case plus the characters whose lower forms
// differ but fold together.
char32_t foldRune(char32_t c) {
  // toLower does not apply these folds, so a KELVIN SIGN equals "k" in equalFold but not after
  // lowering.
  switch (c) {
    case 0x212A:
      return U'k';  // KELVIN SIGN
    case 0x212B:
      return 0xE5;  // ANGSTROM SIGN
    case 0x17F:
      return U's';  // LONG S
    case 0x3C2:
      return 0x3C3;  // final sigma
    case 0x1E9E:
      return 0xDF;  // capital sharp s
    default:
      return lowerRune(c);
  }
}

// Decodes one character, or reports an invalid byte (returned as -1 - byte):
// a one-byte step giving U+FFFD (a real U+FFFD takes three bytes).
int64_t next(std::string_view s, size_t& i) {
  size_t from = i;
  char32_t c = support::decodeUTF8(s, i);
  if (c == support::kReplacementChar && i == from + 1) {
    // Negative, so it cannot collide with a code point, and distinct per byte: 0xFF gives -256 and
    // 0xFE gives -255.
    return -1 - static_cast<int64_t>(static_cast<uint8_t>(s[from]));
  }
  return static_cast<int64_t>(c);
}

}  // namespace

std::string_view trimSpace(std::string_view s) {
  size_t start = 0;
  while (start < s.size()) {
    size_t i = start;
    int64_t c = next(s, i);
    if (c < 0 || !isSpace(static_cast<char32_t>(c))) break;
    start = i;
  }
  size_t end = s.size();
  while (end > start) {
    // Step back to the start of the last character.
    size_t b = end - 1;
    while (b > start && (static_cast<uint8_t>(s[b]) & 0xC0) == 0x80 && end - b < 4) --b;
    size_t i = b;
    int64_t c = next(s, i);
    // The decoded character must finish exactly at end. For a space followed by a stray 0x80, b
    // lands on the space but i stops one byte short, so neither is trimmed.
    if (i != end || c < 0 || !isSpace(static_cast<char32_t>(c))) break;
    end = b;
  }
  return s.substr(start, end - start);
}

std::string toLower(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    size_t from = i;
    int64_t c = next(s, i);
    if (c < 0) {
      // Copied raw; encoding the replacement character instead would alter the text.
      out.push_back(s[from]);
      continue;
    }
    support::appendUTF8(out, lowerRune(static_cast<char32_t>(c)));
  }
  return out;
}

bool equalFold(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    int64_t ca = next(a, i);
    int64_t cb = next(b, j);
    if (ca == cb) continue;
    if (ca < 0 || cb < 0) return false;
    if (foldRune(static_cast<char32_t>(ca)) != foldRune(static_cast<char32_t>(cb))) return false;
  }
  // Both texts must be used up, so "On" does not equal "One".
  return i == a.size() && j == b.size();
}

bool parseNumber(std::string_view s, double& out) {
  if (s.empty()) return false;
  bool negative = false;
  std::string_view body = s;
  if (body[0] == '+' || body[0] == '-') {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  // from_chars takes its own '-', which would allow "+-1" or "--1".
  if (body.empty() || body[0] == '+' || body[0] == '-') return false;
  double v = 0;
  auto [end, ec] =
      std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::general);
  // from_chars stops at the first character it cannot use, so "1.5 dB" yields 1.5 with end short
  // of the text and is refused here. On failure out stays untouched.
  if (ec != std::errc() || end != body.data() + body.size()) return false;
  out = negative ? -v : v;
  return true;
}

}  // namespace param
