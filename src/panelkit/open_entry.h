// The open text entry of a dial: the characters typed so far, the caret and
// the selection (between caret and anchor), and the text it opened with.
#pragma once

#include <cstdint>
#include <string>

namespace panelkit {

class widget;

inline constexpr int32_t kEntryLength = 24;  // characters

struct entry {
  widget* w = nullptr;
  std::u32string text;  // at most kEntryLength characters
  int32_t caret = 0;    // 0 .. text length
  int32_t anchor = 0;
  std::u32string before;
  // A paste was asked for in this entry and has not arrived: an answer
  // that comes after the entry closed finds no entry asking for it.
  bool pasting = false;
  // Logical units the text is shifted left by when it is wider than its
  // box, so the caret stays in view (text_entry.h).
  double scroll = 0;

  bool operator==(const entry&) const = default;
};

}  // namespace panelkit
