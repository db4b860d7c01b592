/*
 * Draws a dial and decides where its end captions go. Painting runs back to front, from the focus
 * ring through track, value arc, body and pointer to the texts. Angles run clockwise from the
 * lower left over three quarters of a circle, and the value arc and pointer share one angle
 * computed from the placed value.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "panelkit/canvas.h"
#include "panelkit/dial.h"
#include "panelkit/entry_paint.h"

namespace panelkit {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kArcStart = 3 * kPi / 4;  // lower left; the arc is open at the bottom
constexpr double kArcEnd = 9 * kPi / 4;

struct extent {
  double left, top, w, h;
};

extent captionBox(std::string_view t, captionPlace p) {
  const double w = textWidth(false, t, 10);
  double left = p.x;
  if (p.al == alignCenter) left = p.x - w / 2;
  if (p.al == alignRight) left = p.x - w;
  // The box reaches 7.5 above the baseline and 2.2 below it.
  return {left, p.baseline - 7.5, w, 9.7};
}

bool overlaps(const extent& a, const rect& b) {
  return a.left < b.x + b.w && b.x < a.left + a.w && a.top < b.y + b.h && b.y < a.top + a.h;
}

}  // namespace

std::pair<captionPlace, captionPlace> dial::endCaptions() const {
  const double e = r * std::numbers::sqrt2 / 2;
  const captionPlace low{alignCenter, x - e, y + r + 14.5}, high{alignCenter, x + e, y + r + 14.5};
  const extent lowBox = captionBox(this->low, low), highBox = captionBox(this->high, high);
  const rect value = field().box;
  // The caption centres are 2e apart, so with r = 24 (33.9 apart) two captions of equal width
  // crowd once they are wider than about 30.9.
  const bool crowded =
      !this->low.empty() && !this->high.empty() && highBox.left < lowBox.left + lowBox.w + 3;
  const bool onValue = (!this->low.empty() && overlaps(lowBox, value)) ||
                       (!this->high.empty() && overlaps(highBox, value));
  if (!crowded && !onValue) return {low, high};
  const double yb = y + e + 2.65;
  const double dy = yb - 7.5 - y;
  // Puts the caption's upper inner corner 1.5 units sideways from the circle of radius r + 5.5,
  // the focus ring's outer edge. With r = 24, dy is 12.1 and dx about 28.4.
  const double dx = std::sqrt((r + 5.5) * (r + 5.5) - dy * dy) + 1.5;
  return {{alignRight, x - dx, yb}, {alignLeft, x + dx, yb}};
}

void dial::paint(canvas& c, const look& l) {
  const Color ink = l.disabled ? colorQuiet : colorAccent;
  const Color text = l.disabled ? colorQuiet : colorText;
  if (l.focused) {
    c.disc(colorFocusRing, x, y, r + 5.5);
    // Leaves a ring 1.5 units wide. It has to precede the track and knob, which it would otherwise
    // paint over.
    c.disc(colorBackground, x, y, r + 4);
  }
  const double p = place(b.snap(l.value));
  c.arc(colorTrack, x, y, r, kArcStart, kArcEnd, r / 5);
  // Position 0.5 gives 3pi/2, which points straight up because y grows downward.
  const double a = 3 * kPi / 2 * p + kArcStart;
  if (l.value > 0) c.arc(ink, x, y, r, kArcStart, a, r / 5);
  c.disc(colorBody, x, y, 0.72 * r);
  const std::array<point, 2> pointer{point{x + 0.3 * r * std::cos(a), y + 0.3 * r * std::sin(a)},
                                     point{x + 0.62 * r * std::cos(a), y + 0.62 * r * std::sin(a)}};
  c.line(pointer, text, std::max(2.0, r / 10));
  c.text(false, alignCenter, l.disabled ? colorQuiet : colorLabel, b.label(), x, y - r - 12, 12);
  if (!low.empty() || !high.empty()) {
    const auto [lowAt, highAt] = endCaptions();
    if (!low.empty()) c.text(false, lowAt.al, colorQuiet, low, lowAt.x, lowAt.baseline, 10);
    if (!high.empty()) c.text(false, highAt.al, colorQuiet, high, highAt.x, highAt.baseline, 10);
  }
  if (l.entry) {
    paintEntry(c, *l.entry, field().box);
    return;
  }
  c.text(true, alignCenter, text, b.shown(l.value), x, valueY + 4, 12);
}

}  // namespace panelkit
