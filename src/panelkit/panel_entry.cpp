// Opening, applying and dropping the text entry.
#include "framework/param/parameter.h"
#include "panelkit/panel.h"
#include "panelkit/text_entry.h"

namespace panelkit {

void Panel::openEntry(widget& w) {
  const fieldBox f = w.field();
  if (!f.has || !f.editable) return;
  entry_ = openedEntry(&w, w.data().editable(value(w)));
  invalidate();
}

void Panel::applyEntry() {
  if (!entry_) return;
  // Moved out and reset before any call out, so a re-entrant call finds no open entry and the text
  // is applied once.
  const panelkit::entry closed = std::move(*entry_);
  entry_.reset();
  // An unchanged text is not parsed, so opening and closing an entry writes nothing.
  if (!session().Call([&] { invalidate(); }) || closed.text == closed.before) return;
  widget& w = *closed.w;
  const auto [v, ok] = w.data().parse(toUTF8(closed.text), value(w));
  if (ok) set(w, v);
}

void Panel::dropEntry() {
  if (!entry_) return;
  entry_.reset();
  invalidate();
}

}  // namespace panelkit
