// The widget a Dial builds: a knob of radius r at (x, y) with its value box
// centred on valueY.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "panelkit/layout.h"
#include "panelkit/text_faces.h"
#include "panelkit/widget.h"

namespace panelkit {

// Where an end caption of a dial is drawn: its alignment, anchor x and
// baseline (10-unit regular text).
struct captionPlace {
  align al = alignCenter;
  double x = 0, baseline = 0;
};

class dial final : public widget {
 public:
  dial(base b, const Dial& d);

  base& data() override { return b; }
  // The value box, max(56, 16 + 2r) wide and 20 high; its text can be typed.
  fieldBox field() const override;
  // The knob within r + 4 of the centre, else the value box (left and top
  // edges inside).
  part hit(double px, double py) const override;
  // The knob holds for a drag, or on a double-click goes back to the
  // parameter's default; the value box opens the text entry.
  void press(Panel& p, const pressAt& at) override;
  // Upward along the whole arc over 200 units, ten times finer with Shift;
  // the knob follows the pointer's position from the press, kept in 0..1.
  void drag(Panel& p, double px, double py, native::ModSet mods) override;
  void enter(Panel& p) override;
  // By moved(value, notches); true even at either end.
  bool turn(Panel& p, double notches) override;
  // Home to 0, End to 1.
  bool toEnd(Panel& p, bool last) override;
  // Focus ring, track, value arc, knob, pointer, captions, and the value
  // text or the open entry.
  void paint(canvas& c, const look& l) override;

  // Low and High centred under the arc's ends, or beside them when there
  // they would come within 3 units of each other or touch the value box.
  std::pair<captionPlace, captionPlace> endCaptions() const;

  base b;
  double x, y, r, valueY;
  std::string low, high;
  std::function<double(double)> place, at;

 private:
  // The drag from the last press: position 0..1 along the arc and the
  // pointer's last position.
  double raw_ = 0;
  double lastX_ = 0, lastY_ = 0;
};

built buildDial(const Dial& d, base b);

}  // namespace panelkit
