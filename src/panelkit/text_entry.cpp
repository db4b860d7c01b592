/*
 * Holds the editing arithmetic of an open text entry. Text arrives as UTF-8, is edited as whole
 * code points so that caret and anchor are plain indexes, and is turned back to UTF-8 for
 * measuring. Edits go through replaceSelection, which collapses the selection. They leave the
 * scroll alone, so followCaret has to run after an edit or caret move before caretX or
 * nearestBoundary is used on a text wider than its box.
 */
#include "panelkit/text_entry.h"

#include <algorithm>
#include <cmath>

#include "framework/param/param_text.h"
#include "panelkit/text_faces.h"
#include "support/utf8.h"

namespace panelkit {

namespace {

constexpr double kEntryTextSize = 12;

int32_t length(const entry& e) { return static_cast<int32_t>(e.text.size()); }

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

entry openedEntry(widget* w, std::string_view text) {
  std::u32string chars = toChars(text);
  if (chars.size() > static_cast<size_t>(kEntryLength)) chars.resize(kEntryLength);
  const auto n = static_cast<int32_t>(chars.size());
  return entry{w, chars, n, 0, chars};
}

std::u32string_view selection(const entry& e) {
  const int32_t from = std::min(e.caret, e.anchor), to = std::max(e.caret, e.anchor);
  return std::u32string_view(e.text).substr(from, to - from);
}

void moveCaret(entry& e, int32_t to, bool extend) {
  e.caret = std::clamp(to, 0, length(e));
  if (!extend) e.anchor = e.caret;
}

void selectAll(entry& e) {
  e.anchor = 0;
  e.caret = length(e);
}

namespace {

std::u32string withoutControls(std::u32string_view s) {
  std::u32string clean;
  for (char32_t c : s) {
    if (!isControl(c)) clean += c;
  }
  return clean;
}

// Characters that can replace the selection.
size_t room(const entry& e) {
  // The selected characters are about to go, so they count as free: 10 characters with 4 selected
  // leave kEntryLength - 6.
  const int32_t selected = std::abs(e.caret - e.anchor);
  return static_cast<size_t>(std::max(0, kEntryLength - (length(e) - selected)));
}

void replaceSelection(entry& e, std::u32string_view clean) {
  const int32_t from = std::min(e.caret, e.anchor), to = std::max(e.caret, e.anchor);
  e.text.replace(from, to - from, clean);
  e.caret = e.anchor = from + static_cast<int32_t>(clean.size());
}

}  // namespace

void insert(entry& e, std::u32string_view s) {
  std::u32string clean = withoutControls(s);
  clean.resize(std::min(clean.size(), room(e)));
  replaceSelection(e, clean);
}

bool insertWhole(entry& e, std::u32string_view s) {
  // Tested on the raw text, because withoutControls would strip the NUL and let the paste through.
  if (s.find(U'\0') != std::u32string_view::npos) return false;
  const std::u32string clean = withoutControls(s);
  if (clean.size() > room(e)) return false;
  replaceSelection(e, clean);
  return true;
}

void deleteChar(entry& e, int dir) {
  // Without a selection, selects one neighbour for insert to replace with nothing. At either end
  // of the text the clamp leaves the selection empty, so nothing is deleted.
  if (e.caret == e.anchor) e.caret = std::clamp(e.caret + (dir < 0 ? -1 : 1), 0, length(e));
  insert(e, {});
}

namespace {

double widthBefore(const entry& e, int32_t i) {
  const std::u32string_view text(e.text);
  // Measures the whole prefix in one call, so positions agree with the advance of the text as a
  // string.
  return textWidth(true, toUTF8(text.substr(0, std::clamp(i, 0, length(e)))), kEntryTextSize);
}

double textRoom(const rect& box) { return box.w - 2 * kEntryPadding; }

}  // namespace

double caretX(const entry& e, const rect& box, int32_t i) {
  const double whole = widthBefore(e, length(e));
  const double before = widthBefore(e, i);
  if (whole <= textRoom(box)) return box.x + box.w / 2 - whole / 2 + before;
  return box.x + kEntryPadding - e.scroll + before;
}

void followCaret(entry& e, const rect& box) {
  const double whole = widthBefore(e, length(e));
  const double avail = textRoom(box);
  if (whole <= avail) {
    e.scroll = 0;
    return;
  }
  const double at = widthBefore(e, e.caret);
  double scroll = e.scroll;
  // With 54 units available and the caret at 80, a scroll of 0 becomes 26, which puts the caret on
  // the right padding.
  if (at - scroll > avail) scroll = at - avail;
  if (at - scroll < 0) scroll = at;
  // After a deletion the old scroll may exceed the new maximum; this pulls it back so the text's
  // end meets the right padding.
  e.scroll = std::clamp(scroll, 0.0, whole - avail);
}

int32_t nearestBoundary(const entry& e, const rect& box, double x) {
  int32_t best = 0;
  double bestDistance = std::fabs(x - caretX(e, box, 0));
  for (int32_t i = 1; i <= length(e); ++i) {
    const double d = std::fabs(x - caretX(e, box, i));
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

std::u32string toChars(std::string_view s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) out += support::decodeUTF8(s, i);
  return out;
}

std::string toUTF8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) support::appendUTF8(out, c);
  return out;
}

std::u32string firstLine(std::string_view pasted) {
  std::string_view line = param::trimSpace(pasted);
  // Without a line feed, find gives npos and substr keeps everything.
  line = line.substr(0, line.find('\n'));
  return toChars(param::trimSpace(line));
}

}  // namespace panelkit
