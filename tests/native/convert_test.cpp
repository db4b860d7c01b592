#include "native/convert/convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using native::Convert;
using native::Image;
using native::Visual;

Visual fastVisual(uint8_t depth) {
  Visual v;
  v.Depth = depth;
  v.BitsPerPixel = 32;
  v.ScanlinePad = 32;
  v.Red = 0xFF0000;
  v.Green = 0xFF00;
  v.Blue = 0xFF;
  return v;
}

struct rgbaImage {
  std::vector<uint8_t> pix;
  int32_t w, h, stride;
  rgbaImage(int32_t width, int32_t height, int32_t padBytes = 0)
      : pix(static_cast<size_t>((width * 4 + padBytes) * height)),
        w(width),
        h(height),
        stride(width * 4 + padBytes) {}
  void set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    uint8_t* p = pix.data() + y * stride + x * 4;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
  }
  Image view() const { return Image{pix, w, h, stride}; }
};

uint32_t readPixel(const std::vector<uint8_t>& dst, const Visual& v, int64_t stride, int x, int y) {
  const int bytes = v.BitsPerPixel / 8;
  const uint8_t* p = dst.data() + y * stride + x * bytes;
  uint32_t out = 0;
  for (int b = 0; b < bytes; ++b) {
    const int shift = v.MSBFirst ? 8 * (bytes - 1 - b) : 8 * b;
    out |= uint32_t{p[b]} << shift;
  }
  return out;
}

TEST(Convert, FastPathWritesBlueGreenRedAndTheOpaqueByteOfTheDepth) {
  struct tc {
    uint8_t depth;
    uint8_t fourth;
  };
  for (const tc c : {tc{32, 255}, tc{24, 0}}) {
    SCOPED_TRACE(int(c.depth));
    const Visual v = fastVisual(c.depth);
    ASSERT_TRUE(v.Fast());
    rgbaImage src(3, 2);
    src.set(0, 0, 0x11, 0x22, 0x33, 0x00);  // alpha is ignored
    src.set(2, 1, 0xFE, 0x80, 0x01);
    std::vector<uint8_t> dst(v.Stride(3) * 2, 0xAA);
    ASSERT_FALSE(Convert(v, src.view(), 3, dst, 2, 0, 2));
    const uint8_t first[] = {0x33, 0x22, 0x11, c.fourth};
    EXPECT_EQ(std::memcmp(dst.data(), first, 4), 0);
    const uint8_t last[] = {0x01, 0x80, 0xFE, c.fourth};
    EXPECT_EQ(std::memcmp(dst.data() + v.Stride(3) + 8, last, 4), 0);
  }
}

TEST(Convert, SixteenBitFiveSixFiveRoundsEachChannel) {
  Visual v;
  v.Depth = 16;
  v.BitsPerPixel = 16;
  v.ScanlinePad = 32;
  v.Red = 0xF800;
  v.Green = 0x07E0;
  v.Blue = 0x001F;
  rgbaImage src(3, 1);
  src.set(0, 0, 255, 0, 0);
  src.set(1, 0, 128, 128, 128);
  src.set(2, 0, 255, 255, 255);
  const int64_t stride = v.Stride(3);
  EXPECT_EQ(stride, 8);  // 6 bytes padded to 32 bits
  std::vector<uint8_t> dst(stride, 0);
  ASSERT_FALSE(Convert(v, src.view(), 3, dst, 1, 0, 1));
  EXPECT_EQ(readPixel(dst, v, stride, 0, 0), 0xF800u);
  EXPECT_EQ(readPixel(dst, v, stride, 1, 0), 0x8410u);
  EXPECT_EQ(readPixel(dst, v, stride, 2, 0), 0xFFFFu);
}

TEST(Convert, TwentyFourBitsMostSignificantByteFirst) {
  Visual v;
  v.Depth = 24;
  v.BitsPerPixel = 24;
  v.ScanlinePad = 8;
  v.MSBFirst = true;
  v.Red = 0xFF0000;
  v.Green = 0xFF00;
  v.Blue = 0xFF;
  ASSERT_FALSE(v.Fast());
  rgbaImage src(2, 1);
  src.set(0, 0, 0x12, 0x34, 0x56);
  src.set(1, 0, 0xAB, 0xCD, 0xEF);
  std::vector<uint8_t> dst(v.Stride(2), 0);
  ASSERT_EQ(dst.size(), 6u);
  ASSERT_FALSE(Convert(v, src.view(), 2, dst, 1, 0, 1));
  const std::vector<uint8_t> want = {0x12, 0x34, 0x56, 0xAB, 0xCD, 0xEF};
  EXPECT_EQ(dst, want);
}

TEST(Convert, ThirtyTwoBitsBigEndianTakesTheGeneralPathWithOpaqueBits) {
  Visual v = fastVisual(32);
  v.MSBFirst = true;
  rgbaImage src(1, 1);
  src.set(0, 0, 0x12, 0x34, 0x56);
  std::vector<uint8_t> dst(4, 0);
  ASSERT_FALSE(Convert(v, src.view(), 1, dst, 1, 0, 1));
  const std::vector<uint8_t> want = {0xFF, 0x12, 0x34, 0x56};
  EXPECT_EQ(dst, want);
}

TEST(Convert, EightBitsPackThreeThreeTwo) {
  Visual v;
  v.Depth = 8;
  v.BitsPerPixel = 8;
  v.Red = 0xE0;
  v.Green = 0x1C;
  v.Blue = 0x03;
  rgbaImage src(2, 1);
  src.set(0, 0, 255, 0, 255);
  src.set(1, 0, 0, 255, 0);
  std::vector<uint8_t> dst(v.Stride(2), 0);
  ASSERT_FALSE(Convert(v, src.view(), 2, dst, 1, 0, 1));
  EXPECT_EQ(dst[0], 0xE3);
  EXPECT_EQ(dst[1], 0x1C);
}

TEST(Convert, NearestNeighbourScalingPicksSourceByIntegerDivision) {
  // A 2x2 source into 5x3: column x reads 2*x/5 (0,0,0,1,1), row y reads 2*y/3 (0,0,1).
  rgbaImage src(2, 2, 4);
  src.set(0, 0, 1, 0, 0);
  src.set(1, 0, 2, 0, 0);
  src.set(0, 1, 3, 0, 0);
  src.set(1, 1, 4, 0, 0);
  for (bool fast : {true, false}) {
    SCOPED_TRACE(fast);
    Visual v = fastVisual(24);
    if (!fast) v.BitsPerPixel = 24, v.ScanlinePad = 8;
    const int64_t stride = v.Stride(5);
    std::vector<uint8_t> dst(stride * 3, 0);
    ASSERT_FALSE(Convert(v, src.view(), 5, dst, 3, 0, 3));
    const uint32_t want[3][5] = {{1, 1, 1, 2, 2}, {1, 1, 1, 2, 2}, {3, 3, 3, 4, 4}};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(readPixel(dst, v, stride, x, y) >> 16, want[y][x]) << x << "," << y;
  }
}

TEST(Convert, OnlyTheRequestedRowsAreWritten) {
  const Visual v = fastVisual(24);
  rgbaImage src(1, 3);
  for (int y = 0; y < 3; ++y) src.set(0, y, 0, 0, static_cast<uint8_t>(10 + y));
  std::vector<uint8_t> dst(4 * 3, 0xEE);
  ASSERT_FALSE(Convert(v, src.view(), 1, dst, 3, 1, 2));
  EXPECT_EQ(dst[0], 0xEE);
  EXPECT_EQ(dst[4], 11);
  EXPECT_EQ(dst[8], 0xEE);
}

TEST(Convert, Errors) {
  rgbaImage src(4, 4);
  const Visual good = fastVisual(24);
  std::vector<uint8_t> dst(good.Stride(4) * 4);
  struct tc {
    const char* name;
    Visual v;
    size_t dstSize;
    int32_t y0, y1;
    const support::Error& want;
  };
  Visual bpp12 = good;
  bpp12.BitsPerPixel = 12;
  const tc cases[] = {
      {"12 bits per pixel", bpp12, dst.size(), 0, 4, native::ErrUnsupportedPixelFormat()},
      {"short buffer", good, dst.size() - 1, 0, 4, native::ErrDestinationTooSmall()},
      {"rows past the end", good, dst.size(), 0, 5, native::ErrDestinationTooSmall()},
      {"negative first row", good, dst.size(), -1, 2, native::ErrDestinationTooSmall()},
      {"rows backwards", good, dst.size(), 3, 2, native::ErrDestinationTooSmall()},
  };
  for (const tc& c : cases) {
    SCOPED_TRACE(c.name);
    support::Error e = Convert(c.v, src.view(), 4, std::span(dst.data(), c.dstSize), 4, c.y0, c.y1);
    EXPECT_TRUE(support::is(e, c.want)) << e.message();
  }
  EXPECT_EQ(native::ErrUnsupportedPixelFormat().message(), "pixfmt: unsupported pixel format");
  EXPECT_EQ(native::ErrDestinationTooSmall().message(), "pixfmt: destination too small");
}

TEST(Convert, SourceWhosePixelsDoNotCoverItsRowsIsRefused) {
  rgbaImage src(4, 4);
  Image short_ = src.view();
  short_.Pix = short_.Pix.first(short_.Pix.size() - 1);
  Image narrow = src.view();
  narrow.Stride = 8;
  const Visual v = fastVisual(24);
  std::vector<uint8_t> dst(v.Stride(4) * 4);
  for (const Image& bad : {short_, narrow, Image{}}) {
    EXPECT_TRUE(support::is(Convert(v, bad, 4, dst, 4, 0, 4), native::ErrInvalidSource()));
  }
}

}  // namespace
