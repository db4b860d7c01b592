// Event routing, pointer presses with the double-click test, the held
// widget's drag, and the wheel.
#include <chrono>
#include <cmath>

#include "panelkit/panel.h"
#include "panelkit/text_entry.h"

namespace panelkit {

namespace {

// In the units of the event coordinates, tested on each axis separately: a second press 4 right
// and 4 down still counts.
constexpr double kClickDistance = 4;
constexpr auto kClickTime = std::chrono::milliseconds(400);

}  // namespace

bool Panel::Event(const native::Event& e) {
  const bool used = route(e);
  // Whatever the event did to the entry, its caret stays in view.
  if (entry_) followCaret(*entry_, entry_->w->field().box);
  return used;
}

bool Panel::route(const native::Event& e) {
  if (!window_) return false;
  switch (e.Kind) {
    case native::EventPress:
      return e.Button == native::ButtonLeft && press(e);
    case native::EventRelease:
      if (e.Button != native::ButtonLeft || !held_) return false;
      release();
      return true;
    case native::EventMove:
      if (!held_) return false;
      held_->drag(*this, e.X, e.Y, e.Mods);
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
  for (const std::unique_ptr<widget>& w : widgets_) {
    const part p = w->hit(x, y);
    if (p != partNone && w->data().enabled()) return {w.get(), p};
  }
  return {};
}

// Also records the press for the next call. With Clicks at 1, presses on one spot at 0, 300 and
// 500 ms give false, true, false, because the second clears the record.
bool Panel::doubleClick(const hitResult& h, const native::Event& e) {
  const Clock::time_point t = now_();
  bool twice = false;
  if (h.w) {
    const auto since = t - click_.at;
    // The event's own click count is enough by itself; otherwise widget, part, distance and time
    // must all match, and a clock that went backwards does not count.
    twice = e.Clicks >= 2 ||
            (click_.w == h.w && click_.p == h.p && std::fabs(e.X - click_.x) <= kClickDistance &&
             std::fabs(e.Y - click_.y) <= kClickDistance && since >= Clock::duration::zero() &&
             since <= kClickTime);
  }
  // A third click starts afresh.
  click_ = twice ? clickRecord{} : clickRecord{h.w, h.p, e.X, e.Y, t};
  return twice;
}

bool Panel::press(const native::Event& e) {
  // A second press during a drag is used up without touching the held widget or the click record.
  if (held_) return true;
  // Taken once for the whole press: the calls below may detach the panel, and a false Call then
  // ends the press, still reported as used.
  const editorkit::Session s = session();
  const hitResult h = hitAt(e.X, e.Y);
  const bool twice = doubleClick(h, e);

  if (entry_) {
    if (h.w == entry_->w && h.p == partValue) {
      if (twice) {
        selectAll(*entry_);
      } else {
        moveCaret(*entry_, nearestBoundary(*entry_, h.w->field().box, e.X), false);
      }
      invalidate();
      return true;
    }
    if (!s.Call([&] { applyEntry(); })) return true;
  }

  focus_ = h.w;
  tabbed_ = false;
  if (!s.Call([&] { invalidate(); })) return true;
  if (!h.w) return layout_.BackgroundPress ? layout_.BackgroundPress(e.X, e.Y) : false;

  if (!s.Call([&] { window_->Focus(); })) return true;
  h.w->press(*this, {h.p, e.X, e.Y, twice});
  return true;
}

bool Panel::hold(widget& w) {
  const editorkit::Session s = session();
  const base& b = w.data();
  if (!b.common.Local && !b.common.Edit) {
    const auto refused = s.Call([&] { return drag_.Begin(b.common.ID, 0, 0); });
    if (refused.Result || !drag_.Active() || !refused.Same) return false;
  }
  // Set before Capture, so that a detach during that call clears it again through release.
  held_ = &w;
  const auto grabbed = s.Call([&] { return window_ && window_->Capture(); });
  // After a detach, release has already run, so there is nothing to undo here.
  if (!grabbed.Same) return false;
  if (!grabbed.Result) {
    release();
    return false;
  }
  return true;
}

bool Panel::wheel(const native::Event& e) {
  const hitResult h = hitAt(e.X, e.Y);
  if (!h.w) return false;
  double notches = e.WheelY;
  // A shifted sideways scroll counts as a vertical one with its sign turned: a WheelX of 2 gives
  // -2 notches.
  if (notches == 0 && (e.Mods & native::ModShift)) notches = -e.WheelX;
  // A remainder that once turned NaN would swallow every later notch.
  if (!std::isfinite(notches)) notches = 0;
  if (held_ || entry_ || notches == 0) return true;
  return h.w->wheel(*this, notches, (e.Mods & native::ModShift) != 0);
}

void Panel::focusLost() {
  const editorkit::Session s = session();
  // The drag ends before the entry is applied, because applying may begin a gesture of its own on
  // the same drag_.
  if (!s.Call([&] { release(); })) return;
  focus_ = nullptr;
  tabbed_ = false;
  if (!s.Call([&] { applyEntry(); })) return;
  invalidate();
}

}  // namespace panelkit
