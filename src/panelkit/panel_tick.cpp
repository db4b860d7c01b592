// The tick's repaint decision: what every widget looks like now against
// what was painted.
#include "panelkit/panel.h"

namespace panelkit {

look Panel::lookOf(widget& w) {
  look l{value(w), focus == &w, !w.data().enabled(), std::nullopt};
  if (entry && entry->w == &w) l.entry = entry;
  return l;
}

std::vector<look> Panel::looks() {
  std::vector<look> all;
  all.reserve(widgets.size());
  for (const std::unique_ptr<widget>& w : widgets) all.push_back(lookOf(*w));
  return all;
}

// lookOf without copying the entry's texts.
bool Panel::sameLook(const look& l, widget& w) {
  if (l.value != value(w) || l.focused != (focus == &w) || l.disabled != !w.data().enabled()) {
    return false;
  }
  const bool edits = entry && entry->w == &w;
  if (l.entry.has_value() != edits) return false;
  return !edits || *l.entry == *entry;
}

void Panel::Tick() {
  if (!window) return;
  bool same = painted.size() == widgets.size();
  for (size_t i = 0; same && i < widgets.size(); ++i) same = sameLook(painted[i], *widgets[i]);
  if (!same) invalidate();
}

}  // namespace panelkit
