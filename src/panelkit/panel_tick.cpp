// The tick's repaint decision: what every widget looks like now against
// what was painted.
#include "panelkit/panel.h"

namespace panelkit {

look Panel::lookOf(widget& w) {
  look l{value(w), focus_ == &w, !w.data().enabled(), std::nullopt};
  if (entry_ && entry_->w == &w) l.entry = entry_;
  return l;
}

std::vector<look> Panel::looks() {
  std::vector<look> all;
  all.reserve(widgets_.size());
  for (const std::unique_ptr<widget>& w : widgets_) all.push_back(lookOf(*w));
  return all;
}

// lookOf without copying the entry's texts.
bool Panel::sameLook(const look& l, widget& w) {
  if (l.value != value(w) || l.focused != (focus_ == &w) || l.disabled != !w.data().enabled()) {
    return false;
  }
  const bool edits = entry_ && entry_->w == &w;
  if (l.entry.has_value() != edits) return false;
  return !edits || *l.entry == *entry_;
}

void Panel::Tick() {
  if (!window_) return;
  bool same = painted_.size() == widgets_.size();
  for (size_t i = 0; same && i < widgets_.size(); ++i) same = sameLook(painted_[i], *widgets_[i]);
  if (!same) invalidate();
}

}  // namespace panelkit
