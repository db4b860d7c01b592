/*
 * Maps pointer and keyboard input on a dial to parameter changes made through the panel. A press
 * on the knob records the arc position and the pointer, and each drag moves on from that record,
 * so drag relies on a press that obtained the hold. Values pass through place to become arc
 * positions and through at to come back.
 */
#include <algorithm>
#include <cmath>

#include "framework/param/parameter.h"
#include "panelkit/dial.h"
#include "panelkit/panel.h"

namespace panelkit {

part dial::hit(double px, double py) const {
  if (std::hypot(px - x, py - y) <= r + 4) return partControl;
  const rect f = field().box;
  if (px >= f.x && px < f.x + f.w && py >= f.y && py < f.y + f.h) return partValue;
  return partNone;
}

namespace {

constexpr double kDragRange = 200;  // logical units for the full range

}  // namespace

void dial::press(Panel& p, const pressAt& at) {
  if (at.p == partValue) {
    p.openEntry(*this);
    return;
  }
  if (at.p != partControl) return;
  if (at.twice) {
    p.set(*this, b.snap(b.param->DefaultValue));
    return;
  }
  if (!p.hold(*this)) return;
  raw_ = place(std::clamp(p.value(*this), 0.0, 1.0));
  lastX_ = at.x;
  lastY_ = at.y;
}

void dial::drag(Panel& p, double px, double py, native::ModSet mods) {
  if (px == lastX_ && py == lastY_) return;
  const double fine = (mods & native::ModShift) ? kFine : 1;
  const double along = (lastY_ - py) / fine;  // upward is positive
  lastX_ = px;
  lastY_ = py;
  // A sideways move updates the last position but changes no value and leaves the click
  // uncancelled.
  if (along == 0) return;
  p.cancelClick();
  const double before = b.snap(at(raw_));
  // raw_ stays unsnapped so that small moves add up on a stepped parameter; without Shift, 20
  // units up adds 0.1.
  raw_ = std::clamp(raw_ + along / kDragRange, 0.0, 1.0);
  const double after = b.snap(at(raw_));
  if (after != before) p.change(*this, after);
}

void dial::enter(Panel& p) { p.openEntry(*this); }

bool dial::turn(Panel& p, double notches) {
  const double v = p.value(*this);
  const double moved = b.moved(v, notches);
  // When the move lands on the current step no edit is made, yet the notch still counts as used.
  if (moved != b.snap(v)) p.set(*this, moved);
  return true;
}

bool dial::toEnd(Panel& p, bool last) {
  p.set(*this, last ? 1 : 0);
  return true;
}

}  // namespace panelkit
