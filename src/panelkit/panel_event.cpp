// Event routing, pointer presses with the double-click test, knob holds and
// drags, and the wheel.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "framework/param/parameter.h"
#include "panelkit/dial.h"
#include "panelkit/panel.h"
#include "panelkit/text_entry.h"

namespace panelkit {

namespace {

constexpr double kDragRange = 200;  // logical units for the full range
constexpr double kFine = 10;        // Shift
constexpr double kClickDistance = 4;
constexpr auto kClickTime = std::chrono::milliseconds(400);

}  // namespace

bool Panel::Event(const native::Event& e) {
  const bool used = route(e);
  // Whatever the event did to the entry, its caret stays in view.
  if (entry) followCaret(*entry, entry->w->field().box);
  return used;
}

bool Panel::route(const native::Event& e) {
  if (!window) return false;
  switch (e.Kind) {
    case native::EventPress:
      return e.Button == native::ButtonLeft && press(e);
    case native::EventRelease:
      if (e.Button != native::ButtonLeft || !held) return false;
      release();
      return true;
    case native::EventMove:
      if (!held) return false;
      dragTo(e.X, e.Y, e.Mods);
      return true;
    case native::EventWheel:
      return wheel(e);
    case native::EventKeyDown:
      return key(e);
    case native::EventFocusOut:
      focusLost();
      return false;
    case native::EventPaste:
      return paste(e);
    default:
      return false;
  }
}

hitResult Panel::hitAt(double x, double y) {
  for (const std::unique_ptr<widget>& w : widgets) {
    const part p = w->hit(x, y);
    if (p != partNone && w->data().enabled()) return {w.get(), p};
  }
  return {};
}

bool Panel::doubleClick(const hitResult& h, const native::Event& e) {
  const Clock::time_point t = now();
  bool twice = false;
  if (h.w) {
    const auto since = t - click.at;
    twice = e.Clicks >= 2 ||
            (click.w == h.w && click.p == h.p && std::fabs(e.X - click.x) <= kClickDistance &&
             std::fabs(e.Y - click.y) <= kClickDistance && since >= Clock::duration::zero() &&
             since <= kClickTime);
  }
  // A third click starts afresh.
  click = twice ? clickRecord{} : clickRecord{h.w, h.p, e.X, e.Y, t};
  return twice;
}

bool Panel::press(const native::Event& e) {
  if (held) return true;
  const int64_t session = attachment;
  const hitResult h = hitAt(e.X, e.Y);
  const bool twice = doubleClick(h, e);

  if (entry) {
    if (h.w == entry->w && h.p == partValue) {
      if (twice) {
        selectAll(*entry);
      } else {
        moveCaret(*entry, nearestBoundary(*entry, h.w->field().box, e.X), false);
      }
      invalidate();
      return true;
    }
    applyEntry();
    if (attachment != session) return true;
  }

  focus = h.w;
  tabbed = false;
  invalidate();
  if (attachment != session) return true;
  if (!h.w) return layout.BackgroundPress ? layout.BackgroundPress(e.X, e.Y) : false;

  window->Focus();
  if (attachment != session) return true;

  if (twice && h.p == partControl && dynamic_cast<dial*>(h.w)) {
    const base& b = h.w->data();
    set(*h.w, b.snap(b.param->DefaultValue));
    return true;
  }
  h.w->press(*this, h.p, e.X, e.Y);
  return true;
}

bool Panel::hold(widget& w) {
  const int64_t session = attachment;
  const base& b = w.data();
  if (!b.common.Local && !b.common.Edit) {
    if (drag.Begin(b.common.ID, 0, 0) || !drag.Active() || attachment != session) return false;
  }
  held = &w;
  const bool grabbed = window && window->Capture();
  if (attachment != session) return false;
  if (!grabbed) {
    release();
    return false;
  }
  return true;
}

void Panel::dragTo(double x, double y, native::ModSet mods) {
  auto* d = dynamic_cast<dial*>(held);
  if (!d || (x == lastX && y == lastY)) return;
  const double fine = (mods & native::ModShift) ? kFine : 1;
  const double along = (lastY - y) / fine;  // upward is positive
  lastX = x;
  lastY = y;
  if (along == 0) return;
  click = {};
  const double before = d->b.snap(d->at(raw));
  raw = std::clamp(raw + along / kDragRange, 0.0, 1.0);
  const double after = d->b.snap(d->at(raw));
  if (after != before) change(*d, after);
}

void Panel::change(widget& w, double v) {
  if (!w.data().keep(v)) drag.Set(v);
  invalidate();
}

bool Panel::wheel(const native::Event& e) {
  const hitResult h = hitAt(e.X, e.Y);
  if (!h.w) return false;
  double notches = e.WheelY;
  if (notches == 0 && (e.Mods & native::ModShift)) notches = -e.WheelX;
  // A remainder that once turned NaN would swallow every later notch.
  if (!std::isfinite(notches)) notches = 0;
  if (held || entry || notches == 0) return true;
  base& b = h.w->data();
  if (b.steps > 0) {
    b.wheel += notches;
    const double whole = std::trunc(b.wheel);
    b.wheel -= whole;
    notches = whole;
  } else if (e.Mods & native::ModShift) {
    notches /= kFine;
  }
  if (notches == 0) return true;
  return h.w->turn(*this, notches);
}

void Panel::focusLost() {
  const int64_t session = attachment;
  release();
  if (attachment != session) return;
  focus = nullptr;
  tabbed = false;
  applyEntry();
  if (attachment != session) return;
  invalidate();
}

}  // namespace panelkit
