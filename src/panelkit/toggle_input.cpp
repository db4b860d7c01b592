/*
 * Handles a switch's input: hit finds the control, and press and Enter share one path that sends
 * the opposite value to the panel.
 */
#include "panelkit/panel.h"
#include "panelkit/text_faces.h"
#include "panelkit/toggle.h"

namespace panelkit {

part toggle::hit(double px, double py) const {
  if (hitTest) return hitTest(px, py) ? partControl : partNone;
  // Left and top edges count as inside, right and bottom do not.
  const double left = x - 2, top = y - 3;
  const double w = 38 + textWidth(false, b.label(), 12);
  return px >= left && px < left + w && py >= top && py < top + 22 ? partControl : partNone;
}

void toggle::press(Panel& p, const pressAt&) { enter(p); }

void toggle::enter(Panel& p) { p.set(*this, 1 - b.snap(p.value(*this))); }

}  // namespace panelkit
