/*
 * Binds the panel to its window and carries values between widgets and their parameters. Reads go
 * through value; writes try the widget's local keep first and fall back to a host gesture in
 * drag_. Attach and Detach both advance sessions_, so an operation in progress can notice that its
 * attachment ended.
 */
#include "panelkit/panel.h"

#include <cmath>

#include "framework/param/parameter.h"

namespace panelkit {

void Panel::Attach(Window* w) {
  sessions_.Next();
  window_ = w;
  painted_.clear();
  if (layout_.OnAttach) layout_.OnAttach();
}

void Panel::Detach() {
  if (layout_.OnDetach) layout_.OnDetach();
  entry_.reset();
  // Needs window_ still set, since the pointer grab is given back through it.
  release();
  focus_ = nullptr;
  tabbed_ = false;
  click_ = {};
  sessions_.Next();
  window_ = nullptr;
}

double Panel::value(widget& w) {
  const base& b = w.data();
  double v = 0;
  if (b.common.Local) {
    v = b.common.Local->GetNormalized();
  } else if (params_) {
    v = params_->Normalized(b.common.ID).first;
  }
  return b.common.Value ? b.common.Value(v) : v;
}

void Panel::set(widget& w, double v) {
  base& b = w.data();
  if (!b.param) return;
  const double n = b.snap(v);
  // NaN has nothing to write; a gesture without a value would still reach
  // the host's undo history.
  if (std::isnan(n) || n == value(w)) return;
  if (!b.keep(n)) {
    const auto refused = session().Call([&] { return drag_.Begin(b.common.ID, 0, 0); });
    if (refused.Result || !refused.Same) return;
    drag_.Set(n);
    drag_.End();
  }
  invalidate();
}

void Panel::change(widget& w, double v) {
  if (!w.data().keep(v)) drag_.Set(v);
  invalidate();
}

void Panel::release() {
  widget* was = held_;
  // Cleared before the calls out, so a re-entrant release does not give the grab back twice.
  held_ = nullptr;
  drag_.End();
  if (was && window_) window_->ReleaseCapture();
}

void Panel::invalidate() {
  if (window_) window_->Invalidate();
}

void Panel::setFocus(widget* w, bool tabbed) {
  focus_ = w;
  tabbed_ = tabbed;
}

}  // namespace panelkit
