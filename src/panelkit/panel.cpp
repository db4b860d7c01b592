#include "panelkit/panel.h"

#include <cmath>

#include "framework/param/parameter.h"

namespace panelkit {

void Panel::Attach(Window* w) {
  ++attachment;
  window = w;
  painted.clear();
  if (layout.OnAttach) layout.OnAttach();
}

void Panel::Detach() {
  if (layout.OnDetach) layout.OnDetach();
  entry.reset();
  release();
  focus = nullptr;
  tabbed = false;
  click = {};
  ++attachment;
  window = nullptr;
}

double Panel::value(widget& w) {
  const base& b = w.data();
  double v = 0;
  if (b.common.Local) {
    v = b.common.Local->GetNormalized();
  } else if (params) {
    v = params->Normalized(b.common.ID).first;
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
    const int64_t before = attachment;
    if (drag.Begin(b.common.ID, 0, 0) || attachment != before) return;
    drag.Set(n);
    drag.End();
  }
  invalidate();
}

void Panel::release() {
  widget* was = held;
  held = nullptr;
  drag.End();
  if (was && window) window->ReleaseCapture();
}

void Panel::invalidate() {
  if (window) window->Invalidate();
}

}  // namespace panelkit
