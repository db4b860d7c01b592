/*
 * Resolves a selector in a fixed order: empty takes the first audio effect class, a number is an
 * index, and anything else is looked up as a name. A selector that fits one form never falls
 * through to the next, so a class whose name parses as a number is reached by index only.
 */
#include "host/class_selection.h"

#include <string>

#include "host/strict_number.h"
#include "support/format.h"

namespace host {

support::Error selectClass(const Module& module, std::string_view selector, const ClassInfo*& out) {
  const auto& classes = module.classes();
  if (selector.empty()) {
    for (const auto& c : classes) {
      if (c.category == "Audio Module Class") {
        out = &c;
        return {};
      }
    }
    return support::errorf("host: %s has no audio effect class", module.libraryPath());
  }
  int64_t index = 0;
  if (parseInt(selector, index)) {
    // With three classes 0 to 2 pass and 3 is refused.
    if (index < 0 || size_t(index) >= classes.size()) {
      return support::errorf("host: class index %d is out of range 0..%d", index,
                             int64_t(classes.size()) - 1);
    }
    out = &classes[size_t(index)];
    return {};
  }
  // Assigns out even when nothing matches, leaving it null; the failures above leave it untouched.
  if ((out = module.findClass(selector))) return {};
  std::string names;
  for (const auto& c : classes) names += (names.empty() ? "" : ", ") + support::quote(c.name);
  return support::errorf("host: no class %q in the bundle (classes: %s)", std::string(selector),
                         names);
}

}  // namespace host
