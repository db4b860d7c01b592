// Strict number parsing for text from the command line: the whole text must
// be the number, with no leading '+' or trailing characters.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace host {

inline bool parseInt(std::string_view text, int64_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// Finite values only.
inline bool parseDouble(std::string_view text, double& out) {
  if (text.empty() || text.front() == '+') return false;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

}  // namespace host
