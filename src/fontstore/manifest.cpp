/*
 * Turns the manifest text into entries. ParseManifest cuts the text into lines, trim and fields
 * narrow each line to views of its columns, and parseInt64 reads the size, so no column is copied
 * until a line is accepted into an Entry. Manifest() runs this over the built-in text and keeps
 * the resulting list for the rest of the process.
 */
#include "fontstore/manifest.h"

#include <stdexcept>

#include "support/format.h"

namespace fontstore {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSpace(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !isSpace(line[i])) ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// A signed decimal with an optional sign; the error names the text.
support::Error parseInt64(std::string_view s, int64_t& out) {
  std::string_view digits = s;
  const bool negative = !digits.empty() && digits[0] == '-';
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  if (digits.empty()) return support::errorf("parsing %q: %w", s, ErrSyntax());
  // The magnitude of the lowest int64_t is one more than that of the highest, so a negative number
  // may reach 2^63 and a positive one only 2^63 - 1.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  uint64_t v = 0;
  bool overflow = false;
  for (char c : digits) {
    if (c < '0' || c > '9') return support::errorf("parsing %q: %w", s, ErrSyntax());
    const uint64_t d = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, so v never wraps: at v = 922337203685477580 a positive number may
    // still take the digit 7 but not 8. The loop runs on after an overflow so that a later
    // non-digit is still reported as ErrSyntax, not ErrRange.
    if (v > (limit - d) / 10) overflow = true;
    if (!overflow) v = v * 10 + d;
  }
  if (overflow) return support::errorf("parsing %q: %w", s, ErrRange());
  // Negating in unsigned arithmetic lets v = 2^63 become the lowest int64_t without signed
  // overflow.
  out = negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
  return {};
}

}  // namespace

const support::Error& ErrManifestLine() {
  static const support::Error e = support::newError("fontstore: bad manifest line");
  return e;
}
const support::Error& ErrSyntax() {
  static const support::Error e = support::newError("invalid syntax");
  return e;
}
const support::Error& ErrRange() {
  static const support::Error e = support::newError("value out of range");
  return e;
}

ManifestResult ParseManifest(std::string_view text) {
  ManifestResult r;
  int64_t number = 0;
  size_t pos = 0;
  // With <=, a text that is empty or ends in a newline gets one last pass over an empty line,
  // which is skipped; nl + 1 then passes the size and ends the loop.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = trim(text.substr(pos, nl - pos));
    pos = nl + 1;
    ++number;
    if (line.empty() || line[0] == '#') continue;

    std::vector<std::string_view> f = fields(line);
    if (f.size() != 4 || f[0].size() != 64) {
      return {{},
              support::wrapWithMessage(
                  support::format("fontstore: manifest line %d: want SHA-256, size, store path "
                                  "and staged path",
                                  number),
                  {ErrManifestLine()})};
    }
    Entry e;
    if (support::Error err = parseInt64(f[1], e.Size)) {
      return {
          {},
          support::wrapWithMessage(support::format("fontstore: manifest line %d: %v", number, err),
                                   {ErrManifestLine(), err})};
    }
    e.SHA256 = f[0];
    e.Store = f[2];
    e.Staged = f[3];
    r.Entries.push_back(std::move(e));
  }
  return r;
}

const std::vector<Entry>& Manifest() {
  static const std::vector<Entry> entries = [] {
    ManifestResult r = ParseManifest(ManifestText());
    if (r.Err) throw std::runtime_error(r.Err.message());
    // If the throw above leaves this initializer, the static stays uninitialized and the next call
    // parses again.
    return std::move(r.Entries);
  }();
  return entries;
}

}  // namespace fontstore
