/*
 * Feeds cells, runs and arrays of covers into a ScanlineU8 and compares the spans that come out.
 * The tests call Reset() with the column range, then ResetSpans(), then the Add calls from left to
 * right; the merging test ends the row with Finalize(), which sets its y. The spans are read back
 * both as an array and through the iterator, and both must agree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "quill/raster/scanline_u8.h"

namespace quill {
namespace {

// Holds its own copy of the covers, so results compare by value instead of by pointer.
struct Seen {
  int x, len;
  std::vector<std::uint8_t> covers;
  friend bool operator==(const Seen&, const Seen&) = default;
};

std::vector<Seen> spansOf(const ScanlineU8& sl) {
  std::vector<Seen> out;
  for (const Span& s : sl.Spans()) out.push_back({s.X, s.Len, {s.Covers, s.Covers + s.Len}});
  return out;
}

std::vector<Seen> iterated(const ScanlineU8& sl) {
  std::vector<Seen> out;
  // The loop reads a span before it asks for the next, so an empty scanline has to return here.
  if (sl.NumSpans() == 0) return out;
  auto it = sl.BeginIterator();
  do {
    const SpanInfo s = it.GetSpan();
    out.push_back({s.X, s.Len, {s.Covers, s.Covers + s.Len}});
  } while (it.Next());
  return out;
}

// The cell at 10, the run 11 to 13 and the covers at 14 and 15 touch, so they form one span of 6.
// The cell at 20 leaves a gap and starts another.
TEST(ScanlineU8, AdjacentPiecesMergeAndGapsStartNewSpans) {
  ScanlineU8 sl;
  sl.Reset(10, 30);
  sl.ResetSpans();
  sl.AddCell(10, 7);
  sl.AddSpan(11, 3, 255);
  const std::uint8_t cs[] = {1, 2};
  sl.AddCells(14, 2, cs);
  sl.AddCell(20, 9);
  sl.Finalize(4);
  const std::vector<Seen> want = {{10, 6, {7, 255, 255, 255, 1, 2}}, {20, 1, {9}}};
  EXPECT_EQ(spansOf(sl), want);
  EXPECT_EQ(iterated(sl), want);
  EXPECT_EQ(sl.Y(), 4);
  EXPECT_EQ(sl.NumSpans(), 2);
}

TEST(ScanlineU8, PiecesOutsideTheRangeAreCut) {
  struct Case {
    const char* name;
    void (*add)(ScanlineU8&);
    std::vector<Seen> want;
  };
  // Static, so that the captureless lambdas below can use it and still convert to plain function
  // pointers.
  static const std::uint8_t cs[] = {1, 2, 3, 4, 5, 6};
  // Cutting must keep covers and pixels paired: six covers from x = 8 lose the two left of 10, so
  // pixel 10 gets 3, not 1.
  const Case cases[] = {
      {"cell left of minX", [](ScanlineU8& sl) { sl.AddCell(9, 5); }, {}},
      {"cell past the end", [](ScanlineU8& sl) { sl.AddCell(22, 5); }, {}},
      {"last cell of the range", [](ScanlineU8& sl) { sl.AddCell(21, 5); }, {{21, 1, {5}}}},
      {"span over the left end", [](ScanlineU8& sl) { sl.AddSpan(7, 5, 9); }, {{10, 2, {9, 9}}}},
      {"span all left", [](ScanlineU8& sl) { sl.AddSpan(0, 10, 9); }, {}},
      {"span over the right end",
       [](ScanlineU8& sl) { sl.AddSpan(19, 10, 9); },
       {{19, 3, {9, 9, 9}}}},
      {"cells over the left end",
       [](ScanlineU8& sl) { sl.AddCells(8, 6, cs); },
       {{10, 4, {3, 4, 5, 6}}}},
      {"empty and negative lengths",
       [](ScanlineU8& sl) {
         sl.AddSpan(12, 0, 9);
         sl.AddSpan(12, -4, 9);
       },
       {}},
      {"extreme coordinates",
       [](ScanlineU8& sl) {
         sl.AddCell(-2147483647 - 1, 1);
         // Here x + len does not fit an int, so the range check must not rely on a plain int sum.
         sl.AddSpan(2147483647, 2147483647, 1);
         sl.AddSpan(-2147483647 - 1, 2147483647, 1);
       },
       {}},
  };
  for (const Case& c : cases) {
    ScanlineU8 sl;
    sl.Reset(10, 20);  // covers 10..21: maxX − minX + 2 bytes
    sl.ResetSpans();
    c.add(sl);
    EXPECT_EQ(spansOf(sl), c.want) << c.name;
  }
}

TEST(ScanlineU8, ManySpansInOneRowGrowTheSpanArray) {
  ScanlineU8 sl;
  sl.Reset(0, 8000);
  sl.ResetSpans();
  // Cells on even columns only never touch, so each makes its own span: 4000 of them, the last at
  // 2 × 3999 = 7998.
  for (int x = 0; x < 8000; x += 2) sl.AddCell(x, 1);
  ASSERT_EQ(sl.NumSpans(), 4000);
  EXPECT_EQ(sl.Spans()[3999].X, 7998);
  sl.ResetSpans();
  EXPECT_EQ(sl.NumSpans(), 0);
}

}  // namespace
}  // namespace quill
