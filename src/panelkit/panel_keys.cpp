// Keys on the focused widget, Tab focus movement, and the keys of an open
// text entry with its clipboard letters.
#include <algorithm>

#include "panelkit/panel.h"
#include "panelkit/text_entry.h"

namespace panelkit {

namespace {

bool has(native::ModSet mods, native::ModSet m) { return (mods & m) != 0; }

}  // namespace

bool Panel::key(const native::Event& e) {
  if (held_) return false;
  const bool tab = e.Key == native::KeyTab || e.Key == native::KeyBackTab;
  if (entry_ && !tab) {
    editKey(e);
    return true;
  }
  if (has(e.Mods, native::ModControl | native::ModAlt | native::ModSuper)) return false;
  if (tab) {
    if (session().Call([&] { applyEntry(); })) {
      moveFocus(e.Key == native::KeyBackTab || has(e.Mods, native::ModShift));
    }
    return true;
  }
  if (!focus_ || !focus_->data().enabled()) return false;

  widget& w = *focus_;
  const int32_t s = w.data().steps;
  const double fine = has(e.Mods, native::ModShift) && s == 0 ? kFine : 1;
  const double page = s > 0 ? std::max(1, s / 10) : 10;
  const bool valueBox = w.field().has;
  switch (e.Key) {
    case native::KeyRight:
    case native::KeyUp:
      return w.turn(*this, 1 / fine);
    case native::KeyLeft:
    case native::KeyDown:
      return w.turn(*this, -1 / fine);
    case native::KeyPageUp:
      return w.turn(*this, page);
    case native::KeyPageDown:
      return w.turn(*this, -page);
    case native::KeyHome:
    case native::KeyEnd:
      return w.toEnd(*this, e.Key == native::KeyEnd);
    case native::KeyEnter:
      w.enter(*this);
      return true;
    case native::KeySpace:
      if (!tabbed_ || valueBox) return false;
      w.enter(*this);
      return true;
    default:
      // Kept from the host (which may start its transport on a space) while
      // a Tab-focused switch takes Space.
      return e.Rune == ' ' && tabbed_ && !valueBox;
  }
}

void Panel::moveFocus(bool backwards) {
  const auto n = static_cast<int64_t>(widgets_.size());
  if (n == 0) return;
  int64_t i = backwards ? 0 : -1;
  for (int64_t k = 0; k < n; ++k) {
    if (widgets_[k].get() == focus_) i = k;
  }
  for (int64_t k = 0; k < n; ++k) {
    i = backwards ? (i - 1 + n) % n : (i + 1) % n;
    if (widgets_[i]->data().enabled()) {
      focus_ = widgets_[i].get();
      tabbed_ = true;
      invalidate();
      return;
    }
  }
}

void Panel::editKey(const native::Event& e) {
  panelkit::entry& t = *entry_;
  const bool extend = has(e.Mods, native::ModShift);
  const auto end = static_cast<int32_t>(t.text.size());
  switch (e.Key) {
    case native::KeyLeft:
      moveCaret(t, t.caret - 1, extend);
      return;
    case native::KeyRight:
      moveCaret(t, t.caret + 1, extend);
      return;
    case native::KeyHome:
      moveCaret(t, 0, extend);
      return;
    case native::KeyEnd:
      moveCaret(t, end, extend);
      return;
    case native::KeyEnter:
      applyEntry();
      return;
    case native::KeyEscape:
      dropEntry();
      return;
    case native::KeyBackspace:
      deleteChar(t, -1);
      return;
    case native::KeyDelete:
      deleteChar(t, 1);
      return;
    case native::KeyNone:
      break;
    case native::KeySpace:
      // The space bar is a named key that still types its blank ("10 ms").
      break;
    default:
      return;
  }
  const bool control = has(e.Mods, native::ModControl), alt = has(e.Mods, native::ModAlt);
  if (e.Key == native::KeyNone && control && !alt) {
    char32_t letter = e.RawKey;
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    if (letter == 'a' || letter == 'c' || letter == 'x' || letter == 'v') {
      clipboardLetter(letter);
      return;
    }
  }
  // Ctrl+Alt is AltGr on some layouts, which types characters.
  if (e.Rune != 0 && (!control || alt) && !has(e.Mods, native::ModSuper)) {
    const char32_t c = static_cast<char32_t>(e.Rune);
    insert(t, std::u32string_view(&c, 1));
  }
}

void Panel::clipboardLetter(char32_t letter) {
  switch (letter) {
    case 'a':
      selectAll(*entry_);
      return;
    case 'c':
    case 'x': {
      const std::u32string_view chosen = selection(*entry_);
      if (chosen.empty()) return;
      if (!session().Call([&] { window_->SetClipboardText(toUTF8(chosen)); }) || !entry_) return;
      if (letter == 'x') insert(*entry_, {});
      return;
    }
    case 'v':
      entry_->pasting = true;
      window_->RequestClipboardText();
      return;
    default:
      return;
  }
}

// A paste belongs to the entry it was asked in; one that does not fit is
// not cut, since a cut number or a lost unit means another value.
bool Panel::paste(const native::Event& e) {
  if (!entry_ || !entry_->pasting) return false;
  entry_->pasting = false;
  if (!e.Ok) return false;
  insertWhole(*entry_, firstLine(e.Text));
  invalidate();
  return true;
}

}  // namespace panelkit
