// The manifest parser's line-numbered errors, and the built-in manifest.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fontstore/manifest.h"

namespace {

// Sixty-four characters is the exact length the parser wants in the SHA-256 field; the error cases
// below show 63 and 65 being refused.
const std::string kHash(64, 'a');

// Joins four fields with single spaces and adds no newline, so a caller can stack several rows in
// one text and also test a row that ends at the end of input. The hash and size go in unchecked,
// which lets a case spoil just one field.
std::string row(const std::string& hash, const std::string& size) {
  return hash + " " + size + " fonts/A.ttf plugins/x/A.ttf";
}

TEST(ManifestTest, ParsesEntriesInLineOrder) {
  // One text mixes the layouts a line may have: leading and trailing blanks, runs of spaces and
  // tabs between fields, a CRLF ending, an indented comment and a last line with no newline.
  const std::string text =
      "# sha size store staged\n\n  \t" + kHash + "   12\tstore/a.ttf  staged/a.ttf \t\n" +
      std::string(64, 'b') + " -3 store/b.otf staged/b.otf\r\n" + "   # indented comment\n" +
      std::string(64, 'c') + " +9223372036854775807 s/c s/c";  // no final newline
  fontstore::ManifestResult r = fontstore::ParseManifest(text);
  ASSERT_FALSE(r.Err) << r.Err.message();
  // The parser takes any signed 64-bit size, so -3 and an explicit plus sign both pass here. It is
  // the built-in manifest test that asks for sizes above zero.
  const std::vector<fontstore::Entry> want = {
      {kHash, 12, "store/a.ttf", "staged/a.ttf"},
      {std::string(64, 'b'), -3, "store/b.otf", "staged/b.otf"},
      {std::string(64, 'c'), 9223372036854775807, "s/c", "s/c"},
  };
  EXPECT_EQ(r.Entries, want);
}

TEST(ManifestTest, CommentsAndBlankLinesGiveNoEntries) {
  for (const char* text : {"", "\n\n", "# a\n  # b\n\t\n", "#"}) {
    fontstore::ManifestResult r = fontstore::ParseManifest(text);
    EXPECT_FALSE(r.Err) << text;
    EXPECT_TRUE(r.Entries.empty()) << text;
  }
}

TEST(ManifestTest, BadLinesFailWithTheirLineNumber) {
  const std::string fields = ": want SHA-256, size, store path and staged path";
  struct Case {
    std::string text;
    std::string message;
  } cases[] = {
      // Comment and blank lines count.
      {"# c\n\n" + row(kHash, "1") + "\n" + row(kHash, "1") + " extra\n",
       "fontstore: manifest line 4" + fields},
      {row(std::string(63, 'a'), "1"), "fontstore: manifest line 1" + fields},
      {row(std::string(65, 'a'), "1"), "fontstore: manifest line 1" + fields},
      {"\n" + kHash + " 1 only-three", "fontstore: manifest line 2" + fields},
      // The first bad line wins.
      {"# c\n" + row(kHash, "12x") + "\n" + row("short", "1"),
       "fontstore: manifest line 2: parsing \"12x\": invalid syntax"},
      {row(kHash, "9223372036854775808"),
       "fontstore: manifest line 1: parsing \"9223372036854775808\": value out of range"},
      {row(kHash, "+-1"), "fontstore: manifest line 1: parsing \"+-1\": invalid syntax"},
      {row(kHash, "-"), "fontstore: manifest line 1: parsing \"-\": invalid syntax"},
      {row(kHash, "1_000"), "fontstore: manifest line 1: parsing \"1_000\": invalid syntax"},
  };
  for (const Case& c : cases) {
    fontstore::ManifestResult r = fontstore::ParseManifest(c.text);
    EXPECT_EQ(r.Err.message(), c.message) << c.text;
    EXPECT_TRUE(support::is(r.Err, fontstore::ErrManifestLine())) << c.text;
    EXPECT_TRUE(r.Entries.empty()) << c.text;
  }
  // The line error also wraps its cause, so a caller can tell text that is not a number from one
  // that does not fit in 64 bits.
  EXPECT_TRUE(support::is(fontstore::ParseManifest(row(kHash, "1x")).Err, fontstore::ErrSyntax()));
  EXPECT_TRUE(support::is(fontstore::ParseManifest(row(kHash, "99999999999999999999")).Err,
                          fontstore::ErrRange()));
}

TEST(ManifestTest, NegativeLimitParses) {
  // The lowest value has a magnitude one above INT64_MAX, so parsing the digits as a positive
  // int64_t and negating afterwards would fail here.
  fontstore::ManifestResult r = fontstore::ParseManifest(row(kHash, "-9223372036854775808"));
  ASSERT_FALSE(r.Err) << r.Err.message();
  EXPECT_EQ(r.Entries.at(0).Size, INT64_MIN);
}

TEST(ManifestTest, BuiltInManifestHasTwentyTwoFontAssets) {
  const std::vector<fontstore::Entry>& m = fontstore::Manifest();
  ASSERT_EQ(m.size(), 22u);
  EXPECT_EQ(&m, &fontstore::Manifest());  // parsed once
  std::set<std::string> staged;
  for (const fontstore::Entry& e : m) {
    EXPECT_EQ(e.SHA256.find_first_not_of("0123456789abcdef"), std::string::npos) << e.SHA256;
    EXPECT_GT(e.Size, 0) << e.Store;
    EXPECT_TRUE(e.Store.ends_with(".ttf") || e.Store.ends_with(".otf")) << e.Store;
    staged.insert(e.Staged);
  }
  // A set drops duplicates, so equal sizes prove that no two entries share a staged path.
  EXPECT_EQ(staged.size(), m.size());
  // Three comment lines name the columns before the first entry.
  const std::string_view text = fontstore::ManifestText();
  size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(text.substr(pos, 2), "# ") << i;
    // Moves to the character after the newline, so after three rounds pos stands at the first
    // entry's hash.
    pos = text.find('\n', pos) + 1;
  }
  EXPECT_EQ(text.substr(pos, 64), m.front().SHA256);
}

}  // namespace
