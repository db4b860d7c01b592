/*
 * Supplies the do-nothing defaults of a widget and the wheel handling that ends in turn.
 */
#include "panelkit/widget.h"

#include <cmath>

namespace panelkit {

void widget::enter(Panel&) {}
part widget::hit(double, double) const { return partNone; }
void widget::paint(canvas&, const look&) {}
void widget::press(Panel&, const pressAt&) {}
void widget::drag(Panel&, double, double, native::ModSet) {}
bool widget::turn(Panel&, double) { return false; }
bool widget::toEnd(Panel&, bool) { return false; }

bool widget::wheel(Panel& p, double notches, bool fine) {
  base& b = data();
  if (b.steps > 0) {
    // Fractions add up across calls: 0.4 then 0.7 gives 1.1, which turns one step and keeps 0.1.
    b.wheel += notches;
    const double whole = std::trunc(b.wheel);
    b.wheel -= whole;
    notches = whole;
  } else if (fine) {
    notches /= kFine;
  }
  // Still gathering counts as used.
  if (notches == 0) return true;
  return turn(p, notches);
}

}  // namespace panelkit
