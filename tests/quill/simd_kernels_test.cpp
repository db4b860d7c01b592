// The entry points' results and guards on the set this machine selects;
// simd_equivalence_test.cpp holds every other set to the same bytes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "quill/simd/implementation.h"
#include "quill/simd/rgba_kernels.h"

namespace quill {
namespace {

using Px = std::array<std::uint8_t, 4>;

Px pixelAt(const std::vector<std::uint8_t>& buf, int i) {
  return {buf[4 * i], buf[4 * i + 1], buf[4 * i + 2], buf[4 * i + 3]};
}

TEST(SimdFill, CountIsCutToTheDestinationAndAlphaIsStoredUnblended) {
  std::vector<std::uint8_t> buf(24, 0xEE);
  // The span holds four pixels though ten are asked for; the eight bytes behind it belong to the
  // same vector and show a write past the end.
  FillRGBA(std::span(buf).first(16), 1, 2, 3, 7, 10);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pixelAt(buf, i), (Px{1, 2, 3, 7})) << "pixel " << i;
  for (int i = 16; i < 24; ++i) EXPECT_EQ(buf[i], 0xEE) << "byte " << i;
}

TEST(SimdFill, NothingForNoCountOrAShortDestination) {
  std::vector<std::uint8_t> buf(8, 0xEE);
  FillRGBA(buf, 1, 2, 3, 4, 0);
  FillRGBA(buf, 1, 2, 3, 4, -3);
  // Three bytes cannot hold a pixel, so the count is cut to 0 and not even part of one is written.
  FillRGBA(std::span(buf).first(3), 1, 2, 3, 4, 1);
  for (std::uint8_t b : buf) EXPECT_EQ(b, 0xEE);
}

TEST(SimdBlend, StraightSourceAtZeroAndFullCoverage) {
  std::vector<std::uint8_t> buf = {10, 20, 30, 40, 10, 20, 30, 40, 10, 20, 30, 40};
  const std::uint8_t covers[] = {0, 255, 128};
  BlendSolidHspanRGBA(buf, covers, 200, 100, 50, 255, false);
  EXPECT_EQ(pixelAt(buf, 0), (Px{10, 20, 30, 40}));
  EXPECT_EQ(pixelAt(buf, 1), (Px{200, 100, 50, 255}));
  // lerp(10, 200, 128) = 105, lerp(20, 100, 128) = 60, lerp(30, 50, 128) = 40;
  // alpha 128 + 40 − mul(40, 128) = 148.
  EXPECT_EQ(pixelAt(buf, 2), (Px{105, 60, 40, 148}));
}

TEST(SimdBlend, SpansAreCutToBothArrays) {
  std::vector<std::uint8_t> buf(8, 0);
  const std::uint8_t covers[] = {255, 255, 255, 255};
  // No count is passed here: the length comes from the two spans, and the shorter one, two pixels
  // against four covers, decides.
  BlendSolidHspanRGBA(buf, covers, 9, 9, 9, 255, false);
  EXPECT_EQ(pixelAt(buf, 1), (Px{9, 9, 9, 255}));

  std::vector<std::uint8_t> tiny(3, 0);
  BlendSolidHspanRGBA(tiny, covers, 9, 9, 9, 255, false);
  BlendHlineRGBA(tiny, 9, 9, 9, 255, 255, 4, false);
  EXPECT_EQ(tiny, std::vector<std::uint8_t>(3, 0));

  // Colours for one pixel only: the second destination pixel stays.
  std::vector<std::uint8_t> two(8, 0);
  // Five bytes make one whole colour and a stray byte, so a count of 2 drops to 1. The empty
  // covers span means full coverage.
  const std::uint8_t colours[] = {5, 6, 7, 255, 1};
  BlendColorHspanRGBA(two, colours, {}, 2, false);
  EXPECT_EQ(pixelAt(two, 0), (Px{5, 6, 7, 255}));
  EXPECT_EQ(pixelAt(two, 1), (Px{0, 0, 0, 0}));
}

TEST(SimdBlend, HlineAtPartialCoverageOverTransparent) {
  std::vector<std::uint8_t> buf(8, 0);
  BlendHlineRGBA(buf, 255, 0, 0, 255, 128, 2, false);
  // Red is lerp(0, 255, 128) = 128 beside alpha 128: the colour was given straight, but over a
  // transparent pixel the result is premultiplied.
  EXPECT_EQ(pixelAt(buf, 1), (Px{128, 0, 0, 128}));
}

TEST(SimdDemultiply, RoundsAndSaturatesPerChannel) {
  std::vector<std::uint8_t> buf = {100, 200, 50, 128, 9, 9, 9, 0, 9, 8, 7, 255};
  // The table's functions take a bare pointer and a pixel count, with no span to cut against, so
  // the caller must supply 4 bytes for each pixel counted.
  currentImplementation().demultiplyRGBA(buf.data(), 3);
  // 100 · 255 / 128 is 199.2 and gives 199, 50 gives 99.6 and rounds up to 100, and 200 would give
  // 398 and stops at 255. Alpha 0 has no quotient and yields zeros.
  EXPECT_EQ(pixelAt(buf, 0), (Px{199, 255, 100, 128}));
  EXPECT_EQ(pixelAt(buf, 1), (Px{0, 0, 0, 0}));
  EXPECT_EQ(pixelAt(buf, 2), (Px{9, 8, 7, 255}));
}

TEST(SimdPremultiply, ScalesColoursByAlpha) {
  std::vector<std::uint8_t> buf = {200, 100, 255, 128, 9, 9, 9, 0, 9, 8, 7, 255};
  currentImplementation().premultiplyRGBA(buf.data(), 3);
  // Results are rounded: 200 · 128 / 255 is 100.4 and gives 100, while 255 becomes exactly 128.
  EXPECT_EQ(pixelAt(buf, 0), (Px{100, 50, 128, 128}));
  EXPECT_EQ(pixelAt(buf, 1), (Px{0, 0, 0, 0}));
  EXPECT_EQ(pixelAt(buf, 2), (Px{9, 8, 7, 255}));
}

TEST(SimdGray, WeighsTheChannels) {
  const std::uint8_t rgb[] = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255};
  std::uint8_t gray[4] = {};
  currentImplementation().rgb24ToGrayU8(gray, rgb, 4);
  EXPECT_EQ(gray[0], 255);  // (77 + 150 + 29)·255 >> 8
  // The shift truncates: 77 · 255 / 256 is 76.7 and gives 76. The three pure channels therefore
  // add up to 253, while white, summed before the shift, keeps 255.
  EXPECT_EQ(gray[1], 76);
  EXPECT_EQ(gray[2], 149);
  EXPECT_EQ(gray[3], 28);
}

}  // namespace
}  // namespace quill
