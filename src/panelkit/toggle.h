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

  std::function<bool(double, double)> hitTest;
  base b;
  double x, y;
};

built buildToggle(const Switch& s, base b);

}  // namespace panelkit
