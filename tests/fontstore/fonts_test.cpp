// The embedded fonts are the distribution's files, byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "fontstore/fonts.h"

namespace {

// Reads a font file whole, for a byte comparison with the span embedded in the library; a file
// that cannot be opened reads as empty, which the test's size check turns into a failure.
std::vector<uint8_t> readFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontsTest, EmbeddedFilesMatchTheDistributionFiles) {
  struct Case {
    std::span<const uint8_t> embedded;
    const char* file;
  } cases[] = {
      {fontstore::LiberationSansRegular(), FONTSTORE_REGULAR_FILE},
      {fontstore::LiberationSansBold(), FONTSTORE_BOLD_FILE},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> want = readFile(c.file);
    ASSERT_GT(want.size(), 100000u) << c.file;
    // The four-iterator form also compares lengths, so a truncated font fails.
    EXPECT_TRUE(std::equal(c.embedded.begin(), c.embedded.end(), want.begin(), want.end()))
        << c.file;
    // TrueType outlines: sfnt version 1.0.
    const std::vector<uint8_t> magic = {0, 1, 0, 0};
    EXPECT_TRUE(std::equal(magic.begin(), magic.end(), c.embedded.begin())) << c.file;
  }
  // Distinct addresses show that the two accessors do not return the same data.
  EXPECT_NE(fontstore::LiberationSansRegular().data(), fontstore::LiberationSansBold().data());
}

}  // namespace
