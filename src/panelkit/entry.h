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

  bool operator==(const entry&) const = default;
};

}  // namespace panelkit
