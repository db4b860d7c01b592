#include <gtest/gtest.h>

#include "support/io.h"

namespace {

TEST(IO, ReadFullReportsWhereTheEndFell) {
  const uint8_t data[] = {1, 2, 3};
  uint8_t buf[4];
  {
    support::BytesReader r(data);
    EXPECT_TRUE(support::is(support::readFull(r, buf), support::ErrUnexpectedEOF()));
  }
  {
    support::BytesReader r(data);
    EXPECT_FALSE(support::readFull(r, std::span<uint8_t>(buf, 3)));
    EXPECT_TRUE(support::is(support::readFull(r, std::span<uint8_t>(buf, 1)), support::ErrEOF()));
  }
}

TEST(IO, LimitedReaderAndDiscard) {
  std::vector<uint8_t> data(10000, 7);
  support::BytesReader r(data);
  support::LimitedReader lim(r, 5000);
  EXPECT_FALSE(support::discard(lim, 4999));
  EXPECT_EQ(lim.left(), 1u);
  EXPECT_TRUE(support::is(support::discard(lim, 2), support::ErrUnexpectedEOF()));
  EXPECT_EQ(r.remaining(), 5000u);

  // A source shorter than the limit: its end is no end of the limited
  // payload, even when a read lands exactly on it.
  support::BytesReader shortSource(std::span<const uint8_t>(data).first(3));
  support::LimitedReader cut(shortSource, 10);
  uint8_t buf[3];
  EXPECT_FALSE(support::readFull(cut, buf));
  EXPECT_TRUE(
      support::is(support::readFull(cut, std::span<uint8_t>(buf, 1)), support::ErrUnexpectedEOF()));
}

TEST(IO, LittleEndianValuesRoundTrip) {
  support::BytesWriter w;
  ASSERT_FALSE(support::writeU32(w, 0x01020304));
  ASSERT_FALSE(support::writeF64(w, 0.01));
  EXPECT_EQ(w.bytes()[0], 0x04);
  support::BytesReader r(w.bytes());
  uint32_t u = 0;
  double d = 0;
  ASSERT_FALSE(support::readU32(r, u));
  ASSERT_FALSE(support::readF64(r, d));
  EXPECT_EQ(u, 0x01020304u);
  EXPECT_EQ(d, 0.01);
}

}  // namespace
