/*
 * Checks where a rendering buffer places each row in a 40-byte array, for positive, negative and
 * zero strides, and that a row reaching past the bytes comes out cut or empty.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "quill/render/rendering_buffer.h"

namespace quill {
namespace {

TEST(RenderRenderingBuffer, RowsFollowTheStrideAndStayInsideTheBytes) {
  std::vector<std::uint8_t> buf(40);
  struct Case {
    const char* name;
    int width, height, stride;
    int y;
    long offset;  // -1: empty row
    std::size_t size;
  };
  // A row is as long as the stride's magnitude, not the width. Bottom-up rows start at (height -
  // 1) · 10 and step back: with height 6 that is 50, so row 1 at 40 is empty and row 5 lands on 0.
  // With stride 9, row 4 starts at 36 and keeps 4 bytes.
  const Case cases[] = {
      {"first row", 2, 4, 10, 0, 0, 10},
      {"last row", 2, 4, 10, 3, 30, 10},
      {"below the last", 2, 4, 10, 4, -1, 0},
      {"above the first", 2, 4, 10, -1, -1, 0},
      {"bottom-up first row", 2, 4, -10, 0, 30, 10},
      {"bottom-up last row", 2, 4, -10, 3, 0, 10},
      {"cut by the end", 2, 5, 9, 4, 36, 4},
      {"past the end", 2, 5, 10, 4, -1, 0},
      {"bottom-up beyond the end", 2, 6, -10, 1, -1, 0},
      {"bottom-up, first row in the bytes", 2, 6, -10, 5, 0, 10},
      {"zero stride", 2, 4, 0, 2, 0, 0},
  };
  for (const Case& c : cases) {
    RenderingBuffer rb(buf, c.width, c.height, c.stride);
    const auto row = rb.RowU8(c.y);
    EXPECT_EQ(row.size(), c.size) << c.name;
    if (c.offset >= 0 && !row.empty()) {
      EXPECT_EQ(row.data() - buf.data(), c.offset) << c.name;
    }
  }
}

TEST(RenderRenderingBuffer, StartIsTheFirstRowInMemoryOrder) {
  std::vector<std::uint8_t> buf(40);
  RenderingBuffer down(buf, 2, 4, 10), up(buf, 2, 4, -10), outside(buf, 2, 9, -10);
  EXPECT_EQ(down.Start().data(), buf.data());
  EXPECT_EQ(up.StartOffset(), 30);
  EXPECT_EQ(up.Start().data(), buf.data() + 30);
  EXPECT_EQ(outside.Start().data(), buf.data());  // offset 80 lies outside
  // The smallest int has no positive int counterpart, and the start offset is near 2 to the power
  // 62, so the row arithmetic needs 64 bits.
  RenderingBuffer huge(buf, 1, 2147483647, -2147483647 - 1);
  EXPECT_TRUE(huge.RowU8(5).empty());
}

}  // namespace
}  // namespace quill
