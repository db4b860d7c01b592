#include <gtest/gtest.h>

#include <cstring>

#include "support/strcopy.h"
#include "support/utf16.h"

namespace {

TEST(UTF16, PutCutsAtTheFieldWithoutSplittingAPair) {
  struct Case {
    size_t size;  // field units; 128 goes through the String128 form
    std::string text;
    size_t units;  // expected length before the terminator
    char16_t last;
  } cases[] = {
      {128, std::string(127, 'a'), 127, u'a'},
      {128, std::string(200, 'a'), 127, u'a'},
      // 126 ASCII then U+1F600 (a pair at units 126..127): the pair does not fit.
      {128, std::string(126, 'a') + "\xF0\x9F\x98\x80", 126, u'a'},
      // 125 ASCII then the pair fits exactly at 125..126.
      {128, std::string(125, 'a') + "\xF0\x9F\x98\x80", 127, char16_t(0xDE00)},
      {128, "", 0, 0},
      {64, std::string(70, 'a'), 63, u'a'},
      {64, std::string(62, 'a') + "\xF0\x9F\x98\x80", 62, u'a'},
      {1, "abc", 0, 0},
  };
  for (const auto& c : cases) {
    char16_t field[130];
    std::fill(std::begin(field), std::end(field), char16_t(0x7777));
    if (c.size == 128) {
      support::putUTF16(field, c.text);
    } else {
      support::putUTF16(field, c.size, c.text);
    }
    size_t n = 0;
    while (field[n] != 0) ++n;
    EXPECT_EQ(n, c.units) << c.size;
    if (n) {
      EXPECT_EQ(field[n - 1], c.last);
    }
    EXPECT_EQ(field[c.size], char16_t(0x7777)) << "written past a field of " << c.size;
  }
}

TEST(UTF16, TakeStopsAtZeroOr128AndReplacesLoneSurrogates) {
  char16_t field[130];
  for (auto& u : field) u = u'b';
  EXPECT_EQ(support::takeUTF16(field), std::string(128, 'b'));
  const char16_t lone[] = {u'x', 0xD800, u'y', 0xDC00, 0};
  EXPECT_EQ(support::takeUTF16(lone), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
  char16_t round[128];
  support::putUTF16(round, "caf\xC3\xA9 \xF0\x9F\x98\x80");
  EXPECT_EQ(support::takeUTF16(round), "caf\xC3\xA9 \xF0\x9F\x98\x80");
  // Invalid UTF-8 in becomes U+FFFD.
  support::putUTF16(round, "a\xFF");
  EXPECT_EQ(support::takeUTF16(round), "a\xEF\xBF\xBD");
}

TEST(CopyTruncated, KeepsWholeCharactersAndZeroFills) {
  char buf[64];
  std::memset(buf, 'z', sizeof buf);
  support::copyTruncated(buf, sizeof buf, std::string(70, 'v'));
  EXPECT_EQ(std::string(buf), std::string(63, 'v'));
  EXPECT_EQ(buf[63], 0);

  // 62 ASCII then a 2-byte character across the cut at byte 63: it is dropped.
  std::memset(buf, 'z', sizeof buf);
  support::copyTruncated(buf, sizeof buf, std::string(62, 'v') + "\xC3\xA9");
  EXPECT_EQ(std::string(buf), std::string(62, 'v'));
  EXPECT_EQ(buf[62], 0);
  EXPECT_EQ(buf[63], 0);

  // A 3-byte character at 61..63 is also dropped whole.
  support::copyTruncated(buf, sizeof buf, std::string(61, 'v') + "\xE2\x82\xAC");
  EXPECT_EQ(std::strlen(buf), 61u);

  std::memset(buf, 'z', sizeof buf);
  support::copyTruncated(buf, 8, "abc");
  EXPECT_EQ(std::memcmp(buf, "abc\0\0\0\0\0", 8), 0);
}

}  // namespace
