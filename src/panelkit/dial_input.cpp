#include <algorithm>
#include <cmath>

#include "panelkit/dial.h"
#include "panelkit/panel.h"

namespace panelkit {

part dial::hit(double px, double py) const {
  if (std::hypot(px - x, py - y) <= r + 4) return partControl;
  const rect f = field().box;
  if (px >= f.x && px < f.x + f.w && py >= f.y && py < f.y + f.h) return partValue;
  return partNone;
}

void dial::press(Panel& p, part pt, double px, double py) {
  if (pt == partValue) {
    p.openEntry(*this);
    return;
  }
  if (pt != partControl || !p.hold(*this)) return;
  p.raw = place(std::clamp(p.value(*this), 0.0, 1.0));
  p.lastX = px;
  p.lastY = py;
}

void dial::enter(Panel& p) { p.openEntry(*this); }

bool dial::turn(Panel& p, double notches) {
  const double v = p.value(*this);
  const double moved = b.moved(v, notches);
  if (moved != b.snap(v)) p.set(*this, moved);
  return true;
}

}  // namespace panelkit
