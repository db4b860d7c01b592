/*
 * Checks the helpers that handle runs of coverage: the search for the end of a fully covered run,
 * and the lerps of an opaque colour onto opaque pixels, singly and in groups of four. The run
 * search is tried at each length up to 40 with each possible end. The lerps are held to RGBA8Lerp
 * channel by channel, so the grouped and the single version must also agree with each other.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "quill/render/coverage_runs.h"
#include "quill/simd/rgba8_arith.h"

namespace quill {
namespace {

TEST(RenderCoverageRuns, FullRunEndsAtTheFirstOtherByte) {
  for (int len = 0; len <= 40; ++len) {
    for (int stop = 0; stop <= len; ++stop) {
      // Exactly len bytes: a read past them shows under AddressSanitizer.
      std::vector<std::uint8_t> covers(static_cast<std::size_t>(len), 255);
      // When stop equals len no byte is changed and the run takes the whole array. Otherwise the
      // odd byte alternates between 0 and 254, the latter only one below full, so a test for
      // merely high coverage would run past it.
      if (stop < len) covers[static_cast<std::size_t>(stop)] = stop % 2 ? 0 : 254;
      EXPECT_EQ(FullCoverageRun(covers.data(), len), stop) << "len " << len << " stop " << stop;
    }
  }
}

// Every (pixel, colour, cover) byte triple through each lane position, and
// a quad with one translucent pixel left alone.
TEST(RenderCoverageRuns, OpaqueLerpsMoveEveryChannelExactly) {
  std::uint8_t covers[256];
  for (int i = 0; i < 256; ++i) covers[i] = static_cast<std::uint8_t>(i);
  for (int v = 0; v < 256; ++v) {
    for (int d = 0; d < 256; ++d) {
      // Colour v in one channel; the other two see v's neighbours.
      const auto r = static_cast<std::uint8_t>(v), g = static_cast<std::uint8_t>(255 - v),
                 b = static_cast<std::uint8_t>(v ^ 0x5A);
      // Pixel i is blended with cover i, so one row of 256 pixels goes through all covers for this
      // pair of colour and destination.
      std::uint8_t px[4 * 256];
      for (int i = 0; i < 256; ++i) {
        px[4 * i] = px[4 * i + 1] = px[4 * i + 2] = static_cast<std::uint8_t>(d);
        px[4 * i + 3] = 255;
      }
      std::uint8_t one[4 * 256];
      std::memcpy(one, px, sizeof one);
      // All alphas are 255, so each group must be accepted. `px` takes the grouped route and `one`
      // the single route from the same starting bytes.
      for (int i = 0; i < 256; i += 4) ASSERT_TRUE(LerpOpaqueQuad(px + 4 * i, covers + i, r, g, b));
      for (int i = 0; i < 256; ++i) LerpOpaquePixel(one + 4 * i, covers[i], r, g, b);
      for (int i = 0; i < 256; ++i) {
        const std::uint8_t want[4] = {RGBA8Lerp(d, r, i), RGBA8Lerp(d, g, i), RGBA8Lerp(d, b, i),
                                      255};
        for (int k = 0; k < 4; ++k) {
          ASSERT_EQ(px[4 * i + k], want[k]) << "pixel " << d << " colour " << v << " cover " << i;
          ASSERT_EQ(one[4 * i + k], want[k]) << "pixel " << d << " colour " << v << " cover " << i;
        }
      }
    }
  }
  for (int translucent = 0; translucent < 4; ++translucent) {
    std::uint8_t px[16];
    for (int i = 0; i < 16; ++i) px[i] = i % 4 == 3 ? 255 : 7;
    // An alpha of 254 in a single pixel must be enough to refuse the group. The refusal has to
    // come before any write, because a caller can then blend the four pixels another way from
    // unchanged bytes.
    px[4 * translucent + 3] = 254;
    std::uint8_t before[16];
    std::memcpy(before, px, 16);
    EXPECT_FALSE(LerpOpaqueQuad(px, covers + 100, 200, 100, 50));
    EXPECT_EQ(std::memcmp(px, before, 16), 0) << "translucent pixel " << translucent;
  }
}

}  // namespace
}  // namespace quill
