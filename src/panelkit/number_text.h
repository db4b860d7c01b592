// A typed or shown value text split into its leading number and the unit
// after it: "12.5 ms" is ("12.5", "ms"), "3,5" is ("3,5", ""), "On" is
// ("", "On"). The number is a signed decimal with "." or "," as decimal
// mark and an optional exponent.
#pragma once

#include <string_view>

namespace panelkit {

struct numberText {
  std::string_view number;  // empty when the text does not start with one
  std::string_view unit;    // the rest, trimmed
};

// Both parts point into text.
numberText split(std::string_view text);

}  // namespace panelkit
