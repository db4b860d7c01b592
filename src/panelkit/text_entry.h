// Editing an open text entry: caret and selection movement, insert with the
// length limit, deleting, and the geometry shared by caret placement and
// painting. Plain functions on the entry record; the panel (panel.h) opens,
// applies and routes keys to it.
//
// Threads: the editor's UI thread. Everything here may allocate (texts).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "panelkit/open_entry.h"
#include "panelkit/widget.h"

namespace panelkit {

// An entry on w holding text (cut to kEntryLength characters), all of it
// selected with the caret at the end.
entry openedEntry(widget* w, std::string_view text);

// The characters between caret and anchor.
std::u32string_view selection(const entry& e);
// Caret to `to` (kept within the text); without extend the anchor follows.
void moveCaret(entry& e, int32_t to, bool extend);
void selectAll(entry& e);
// s without its control characters replaces the selection, cut so the
// text stays within kEntryLength; caret and anchor go after it.
void insert(entry& e, std::u32string_view s);
// Pasted text: as insert, but all of s or, when it holds a NUL or its
// characters do not fit, nothing (false).
bool insertWhole(entry& e, std::u32string_view s);
// The selection, or without one the character before (dir < 0) or after.
void deleteChar(entry& e, int dir);

// How far inside the box's edges the text of an entry may reach.
inline constexpr double kEntryPadding = 3;

// The x position before character i of the entry in box (the bold 12-unit
// face), in logical units: centred while the text fits between the
// paddings, else from the left padding shifted by the entry's scroll.
double caretX(const entry& e, const rect& box, int32_t i);
// Scrolls a text wider than its box as little as keeps the caret between
// the paddings, and never further than shows blank space after the text;
// a text that fits is not scrolled.
void followCaret(entry& e, const rect& box);
// The character boundary nearest to x; the first of equally near ones.
int32_t nearestBoundary(const entry& e, const rect& box, double x);

// UTF-8 to characters (invalid bytes become U+FFFD) and back.
std::u32string toChars(std::string_view s);
std::string toUTF8(std::u32string_view s);
// The first line of pasted text: trimmed, cut at the first line feed,
// trimmed again.
std::u32string firstLine(std::string_view pasted);

}  // namespace panelkit
