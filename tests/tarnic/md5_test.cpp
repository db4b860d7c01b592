/*
 * Checks the MD5 function against known digests, first for short texts and then for runs of one
 * letter whose lengths sit around the padding limit. Digests are compared as lowercase hex text,
 * so a mismatch prints readably.
 */
#include "tarnic/instances/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes the high half of a byte first and keeps leading zeros: 0x0c becomes "0c", so 16 bytes
// give 32 characters.
std::string hex(const tarnic::Digest& d) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (uint8_t b : d) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

TEST(MD5, MatchesTheRFC1321TestSuite) {
  const struct {
    const char* input;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(hex(tarnic::md5(c.input)), c.digest) << '"' << c.input << '"';
}

// Lengths around the padding boundary (55/56 bytes need one or two tail
// blocks; 64 fills a block exactly), against digests from another
// implementation.
TEST(MD5, PadsAtBlockBoundaries) {
  // Padding adds at least nine bytes, one marker and eight of length: 55 + 9 = 64 fits one block,
  // 56 + 9 = 65 needs a second.
  const struct {
    size_t length;
    const char* digest;
  } cases[] = {
      {55, "ef1772b6dff9a122358552954ad0df65"}, {56, "3b0c8ac703f828b04c6c197006d17218"},
      {63, "b06521f39153d618550606be297466d5"}, {64, "014842d480b571495a4a0363793f7367"},
      {65, "c743a45e0d2e6a95cb859adae0248435"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hex(tarnic::md5(std::string(c.length, 'a'))), c.digest) << c.length;
  }
}

}  // namespace
