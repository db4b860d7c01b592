/*
 * Checks the PNG encoder and decoder against each other and against files assembled here by hand.
 * Generated images go through memory and through disk and must come back equal, while a second
 * writer supplies row filters, split data and an extra chunk. Damaged copies of an encoded image
 * must all give the same error.
 */
#include "host/png/png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each channel follows its own formula, so swapped channels, rows or columns show up as a
// difference. Values wrap at 256: at x = 256 alpha is 255 again.
pngio::RgbaImage pattern(int32_t w, int32_t h) {
  pngio::RgbaImage img{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* p = img.at(x, y);
      p[0] = static_cast<uint8_t>(x * 7 + y);
      p[1] = static_cast<uint8_t>(y * 13);
      p[2] = static_cast<uint8_t>(x ^ y);
      p[3] = static_cast<uint8_t>(255 - x);
    }
  }
  return img;
}

std::string asText(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

TEST(Png, EncodedImagesDecodeToThemselvesAndTheBytesAreStable) {
  for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {440, 190}}) {
    const pngio::RgbaImage img = pattern(w, h);
    const std::vector<uint8_t> bytes = pngio::Encode(img);
    pngio::RgbaImage back;
    ASSERT_FALSE(pngio::Decode(asText(bytes), back)) << w << "x" << h;
    EXPECT_EQ(back, img);
    EXPECT_EQ(pngio::Encode(img), bytes);
  }
}

// A file written into a folder that does not exist yet reads back as the
// image; a path that cannot be written is an error naming it.
TEST(Png, WrittenFilesReadBack) {
  const std::string dir = testing::TempDir() + "png-write-" + std::to_string(getpid());
  const std::string path = dir + "/sub/shot.png";
  const pngio::RgbaImage img = pattern(5, 3);
  ASSERT_FALSE(pngio::WriteFile(path, img));
  pngio::RgbaImage back;
  ASSERT_FALSE(pngio::ReadFile(path, back));
  EXPECT_EQ(back, img);
  // shot.png is a regular file by now, so no folder can be made beneath it and the write must
  // fail.
  const support::Error err = pngio::WriteFile(path + "/not-a-folder/x.png", img);
  ASSERT_TRUE(err);
  EXPECT_NE(err.message().find("not-a-folder"), std::string::npos);
  std::filesystem::remove_all(dir);
}

// Another writer's file: RGB rows under each filter type, the data split
// over two IDAT chunks. The filters are applied forward here.
std::string foreignPng(const pngio::RgbaImage& img, int filter) {
  const size_t bpp = 3, rowBytes = static_cast<size_t>(img.width) * bpp;
  std::vector<uint8_t> plain(rowBytes * img.height);
  for (int32_t y = 0; y < img.height; ++y) {
    for (int32_t x = 0; x < img.width; ++x) {
      for (int c = 0; c < 3; ++c) plain[y * rowBytes + x * bpp + c] = img.at(x, y)[c];
    }
  }
  std::vector<uint8_t> raw;
  for (int32_t y = 0; y < img.height; ++y) {
    raw.push_back(static_cast<uint8_t>(filter));
    for (size_t i = 0; i < rowBytes; ++i) {
      // The neighbours come from the unfiltered bytes and count as 0 outside the image. With 3
      // bytes per pixel, byte 4 of a row has byte 1 as its left neighbour.
      const int a = i >= bpp ? plain[y * rowBytes + i - bpp] : 0;
      const int b = y > 0 ? plain[(y - 1) * rowBytes + i] : 0;
      const int c = i >= bpp && y > 0 ? plain[(y - 1) * rowBytes + i - bpp] : 0;
      int predicted = 0;
      if (filter == 1) predicted = a;
      if (filter == 2) predicted = b;
      if (filter == 3) predicted = (a + b) / 2;
      if (filter == 4) {
        // Paeth takes the neighbour nearest to a + b - c, with ties going to a, then b. For a =
        // 10, b = 20, c = 12, p is 18 and the distances are 8, 2 and 6, so b is chosen.
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
      }
      // The difference wraps modulo 256 and the decoder's addition wraps back: 5 - 250 is stored
      // as 11, and 250 + 11 gives 5.
      raw.push_back(static_cast<uint8_t>(plain[y * rowBytes + i] - predicted));
    }
  }
  uLongf n = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> z(n);
  compress(z.data(), &n, raw.data(), static_cast<uLong>(raw.size()));
  z.resize(n);
  std::string out("\x89PNG\r\n\x1a\n", 8);
  auto chunk = [&](const char* type, const std::vector<uint8_t>& body) {
    std::string c(type, 4);
    c.append(body.begin(), body.end());
    const uint32_t len = static_cast<uint32_t>(body.size());
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(c.data()), static_cast<uInt>(c.size())));
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>(len >> s));
    out += c;
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>(crc >> s));
  };
  // Only the low byte of each dimension is filled in, so the image may be at most 255 pixels on a
  // side. The 8 and 2 mean 8-bit RGB.
  std::vector<uint8_t> ihdr = {
      0, 0, 0, static_cast<uint8_t>(img.width), 0, 0, 0, static_cast<uint8_t>(img.height), 8, 2,
      0, 0, 0};
  chunk("IHDR", ihdr);
  chunk("tEXt", {'a', 0, 'b'});
  // The cut falls inside one zlib stream, so the decoder has to join the IDAT bodies before
  // inflating.
  const size_t half = z.size() / 2;
  chunk("IDAT", std::vector<uint8_t>(z.begin(), z.begin() + half));
  chunk("IDAT", std::vector<uint8_t>(z.begin() + half, z.end()));
  chunk("IEND", {});
  return out;
}

TEST(Png, EveryRowFilterOfAnotherWriterDecodes) {
  pngio::RgbaImage want = pattern(9, 5);
  // The foreign file carries no alpha, so decoding has to yield opaque pixels.
  for (int32_t y = 0; y < want.height; ++y)
    for (int32_t x = 0; x < want.width; ++x) want.at(x, y)[3] = 255;
  for (int filter = 0; filter <= 4; ++filter) {
    pngio::RgbaImage got;
    ASSERT_FALSE(pngio::Decode(foreignPng(want, filter), got)) << "filter " << filter;
    EXPECT_EQ(got, want) << "filter " << filter;
  }
}

TEST(Png, DamagedOrUnsupportedFilesAreRefused) {
  const std::string good = asText(pngio::Encode(pattern(4, 4)));
  std::string badCrc = good;
  badCrc[30] ^= 1;  // inside IHDR's body
  std::string sixteenBit = good;
  // Offset 24 is the bit depth: 8 signature bytes, 8 of chunk header, then width and height.
  sixteenBit[24] = 16;
  const struct {
    const char* name;
    std::string data;
  } cases[] = {
      {"empty", ""},
      {"no signature", "GIF89a" + good.substr(6)},
      {"truncated", good.substr(0, good.size() - 20)},
      {"bad CRC", badCrc},
      {"16-bit", sixteenBit},
  };
  for (const auto& c : cases) {
    pngio::RgbaImage out;
    const support::Error err = pngio::Decode(c.data, out);
    EXPECT_TRUE(support::is(err, pngio::ErrBadPng())) << c.name << ": " << err.message();
  }
}

}  // namespace
