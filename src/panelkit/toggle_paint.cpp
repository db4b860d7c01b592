/*
 * Paints a switch back to front, each shape covering part of the one before.
 */
#include "panelkit/canvas.h"
#include "panelkit/toggle.h"

namespace panelkit {

void toggle::paint(canvas& c, const look& l) {
  if (l.focused) {
    // Two filled shapes make the ring: the background one, inset by 1.5 on every side, leaves a
    // 1.5-wide band.
    c.round(colorFocusRing, x - 3.5, y - 3.5, 35, 23, 11.5);
    c.round(colorBackground, x - 2, y - 2, 32, 20, 10);
  }
  const bool on = b.snap(l.value) == 1;
  Color track = on ? colorAccent : colorTrack;
  Color knob = on ? colorOnAccent : colorText;
  if (l.disabled) {
    track = colorDisabledTrack;
    knob = colorQuiet;
  }
  c.round(track, x, y, 28, 16, 8);
  c.disc(knob, on ? x + 20 : x + 8, y + 8, 5.5);
  c.text(false, alignLeft, l.disabled ? colorQuiet : colorText, b.label(), x + 34, y + 12.5, 12);
}

}  // namespace panelkit
