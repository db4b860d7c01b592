// Text helpers of the parameter parsers: whitespace trimming, lower-casing
// and case-insensitive comparison (ASCII, Latin-1, Latin Extended-A, Greek,
// Cyrillic and a few special folds), and strict decimal number reading.
// Invalid UTF-8 bytes pass through unchanged and compare bytewise.
#pragma once

#include <string>
#include <string_view>

namespace param {

std::string_view trimSpace(std::string_view s);
std::string toLower(std::string_view s);
bool equalFold(std::string_view a, std::string_view b);

// The whole text as a decimal (or inf/nan) float64; false on anything else,
// including surrounding blanks and values out of range.
bool parseNumber(std::string_view s, double& out);

}  // namespace param
