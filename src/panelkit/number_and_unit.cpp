/*
 * Splits a text by matching a number at its start; what follows the match becomes the unit.
 */
#include "panelkit/number_and_unit.h"

#include <regex>

#include "framework/param/param_text.h"

namespace panelkit {

numberText split(std::string_view text) {
  static const std::regex number(R"(^[+-]?(\d+([.,]\d*)?|[.,]\d+)([eE][+-]?\d+)?)");
  text = param::trimSpace(text);
  std::match_results<std::string_view::const_iterator> m;
  size_t n = 0;
  if (text.size() <= kMaxNumberText && std::regex_search(text.begin(), text.end(), m, number)) {
    n = static_cast<size_t>(m.length(0));
  }
  // Without a match n is still 0, so the whole text is the unit.
  return {text.substr(0, n), param::trimSpace(text.substr(n))};
}

}  // namespace panelkit
