// A typed or shown value text split into its leading number and the unit
// after it: "12.5 ms" is ("12.5", "ms"), "3,5" is ("3,5", ""), "On" is
// ("", "On"). The number is a signed decimal with "." or "," as decimal
// mark and an optional exponent.
#pragma once

#include <string_view>

namespace panelkit {

// Texts longer than this (trimmed, in bytes) are not matched against the
// number pattern: the regular-expression engine recurses once per
// character and overflows the stack on texts of a few thousand. A typed
// value holds at most kEntryLength characters.
inline constexpr size_t kMaxNumberText = 256;

struct numberText {
  std::string_view number;  // empty when the text does not start with one
  std::string_view unit;    // the rest, trimmed
};

// Both parts point into text; a text longer than kMaxNumberText has no
// number part.
numberText split(std::string_view text);

}  // namespace panelkit
