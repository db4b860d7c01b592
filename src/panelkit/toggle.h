// The widget a Switch builds: two positions (0 and 1) whatever the
// parameter's steps, a track with its top left at (x, y) and no value box.
#pragma once

#include <functional>

#include "panelkit/layout.h"
#include "panelkit/widget.h"

namespace panelkit {

class toggle final : public widget {
 public:
  toggle(base b, const Switch& s);

  base& data() override { return b; }
  fieldBox field() const override { return {}; }
  // hitTest, else the track and caption: from (x - 2, y - 3), 38 plus the
  // caption's width wide, 22 high.
  part hit(double px, double py) const override;
  // Both toggle; a switch does not turn.
  void press(Panel& p, const pressAt& at) override;
  void enter(Panel& p) override;
  // Focus ring, track, knob at the value's end, caption.
  void paint(canvas& c, const look& l) override;

  std::function<bool(double, double)> hitTest;
  base b;
  double x, y;
};

built buildToggle(const Switch& s, base b);

}  // namespace panelkit
