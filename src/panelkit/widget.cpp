#include "panelkit/widget.h"

namespace panelkit {

void widget::enter(Panel&) {}
part widget::hit(double, double) const { return partNone; }
void widget::paint(canvas&, const look&) {}
void widget::press(Panel&, part, double, double) {}
bool widget::turn(Panel&, double) { return false; }

}  // namespace panelkit
