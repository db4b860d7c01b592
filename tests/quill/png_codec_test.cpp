// The golden images' PNG writer and reader agree with each other and with
// the format: a round trip keeps every byte, and damage is refused.
#include <gtest/gtest.h>

#include <random>

#include "tests/quill/png.h"

namespace {

TEST(PngCodec, RoundTripKeepsEveryByte) {
  std::mt19937 rng(7);
  for (const auto& [w, h] : {std::pair{1, 1}, {3, 2}, {40, 17}, {300, 5}}) {
    // Flat runs (matches) mixed with noise (literals).
    std::vector<std::uint8_t> px(4 * static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = rng() % 4 ? 29 : rng() & 0xFF;
    const auto file = pngtest::EncodePNG(px.data(), w, h, 4 * w);
    pngtest::RGBAImage back;
    std::string err;
    ASSERT_TRUE(pngtest::DecodePNG(file, &back, &err)) << err;
    EXPECT_EQ(back.Width, w);
    EXPECT_EQ(back.Height, h);
    EXPECT_EQ(back.Pixels, px);
  }
}

// A known file: 1 × 1 opaque red in a zlib stream of one stored block, as
// other encoders write it.
TEST(PngCodec, ReadsAStoredBlock) {
  std::vector<std::uint8_t> idat = {0x78, 0x01, 0x01, 0x05, 0x00, 0xFA,
                                    0xFF, 0x00, 0xFF, 0x00, 0x00, 0xFF};
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : {0x00, 0xFF, 0x00, 0x00, 0xFF}) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  for (int s = 24; s >= 0; s -= 8) idat.push_back(static_cast<std::uint8_t>(((b << 16) | a) >> s));
  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto chunk = [&](const char* type, std::vector<std::uint8_t> d) {
    for (int s = 24; s >= 0; s -= 8) file.push_back(static_cast<std::uint8_t>(d.size() >> s));
    const std::size_t at = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), d.begin(), d.end());
    const std::uint32_t crc = pngtest::Crc32(std::span(file).subspan(at));
    for (int s = 24; s >= 0; s -= 8) file.push_back(static_cast<std::uint8_t>(crc >> s));
  };
  chunk("IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0});
  chunk("IDAT", idat);
  chunk("IEND", {});
  pngtest::RGBAImage img;
  std::string err;
  ASSERT_TRUE(pngtest::DecodePNG(file, &img, &err)) << err;
  EXPECT_EQ(img.Pixels, (std::vector<std::uint8_t>{0xFF, 0, 0, 0xFF}));

  file[file.size() - 20] ^= 1;  // inside IDAT: its CRC no longer matches
  EXPECT_FALSE(pngtest::DecodePNG(file, &img, &err));
}

}  // namespace
