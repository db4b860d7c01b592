// The entry's editing functions on their own: insert within the limit,
// the caret geometry painting shares, and the first line of a paste.
#include "panelkit/text_entry.h"

#include <gtest/gtest.h>

#include "panelkit/text_faces.h"

namespace {

using panelkit::entry;

TEST(TextEntryTest, InsertReplacesTheSelectionWithinTheLimit) {
  struct Case {
    std::u32string text;
    int32_t caret, anchor;
    std::u32string inserted;
    std::u32string want;
    int32_t at;
  } cases[] = {
      {U"abcd", 1, 3, U"X", U"aXd", 2},
      {U"abcd", 3, 1, U"", U"ad", 1},  // the anchor may lie after the caret
      {std::u32string(23, 'a'), 23, 23, U"xyz", std::u32string(23, 'a') + U"x", 24},
      {std::u32string(24, 'a'), 0, 24, std::u32string(30, 'b'), std::u32string(24, 'b'), 24},
      {std::u32string(24, 'a'), 2, 2, U"b", std::u32string(24, 'a'), 2},
      {U"", 0, 0, U"\n1\u00852\t", U"12", 2},  // C0 and C1 controls dropped
  };
  for (const Case& c : cases) {
    entry e{nullptr, c.text, c.caret, c.anchor, c.text};
    panelkit::insert(e, c.inserted);
    EXPECT_EQ(e.text, c.want);
    EXPECT_EQ(e.caret, c.at);
    EXPECT_EQ(e.anchor, c.at);
  }
}

TEST(TextEntryTest, CaretPositionsAreTheCentredTextsBoundaries) {
  const entry e = panelkit::openedEntry(nullptr, "12.5");
  const panelkit::rect box{188, 121, 64, 20};
  const double whole = panelkit::textWidth(true, "12.5", 12);
  EXPECT_EQ(panelkit::caretX(e, box, 0), 188 + 32 - whole / 2);
  EXPECT_EQ(panelkit::caretX(e, box, 2),
            188 + 32 - whole / 2 + panelkit::textWidth(true, "12", 12));
  EXPECT_EQ(panelkit::caretX(e, box, 4), 188 + 32 + whole / 2);
  EXPECT_EQ(panelkit::nearestBoundary(e, box, 0), 0);
  EXPECT_EQ(panelkit::nearestBoundary(e, box, 1000), 4);
  EXPECT_EQ(panelkit::nearestBoundary(e, box, panelkit::caretX(e, box, 3) + 0.2), 3);
}

TEST(TextEntryTest, TheFirstLineOfAPaste) {
  struct Case {
    const char* pasted;
    std::u32string want;
  } cases[] = {
      {"12.5", U"12.5"},
      {"  10 ms  \n20 ms", U"10 ms"},
      {"\n\n  7\r\n8", U"7"},  // leading blank lines are trimmed away first
      {"a\t b\nc", U"a\t b"},  // the tab goes when it is inserted
      {"", U""},
      {"\xe2\x82\xac 3", U"\u20ac 3"},
  };
  for (const Case& c : cases) EXPECT_EQ(panelkit::firstLine(c.pasted), c.want) << c.pasted;
}

}  // namespace
