#include "panelkit/toggle.h"

namespace panelkit {

toggle::toggle(base bb, const Switch& s) : hitTest(s.Hit), b(std::move(bb)), x(s.X), y(s.Y) {
  // Replaces the parameter's own step count, so snap yields only 0 or 1.
  b.steps = 1;
}

built buildToggle(const Switch& s, base b) {
  return {std::make_unique<toggle>(std::move(b), s), {}};
}

}  // namespace panelkit
