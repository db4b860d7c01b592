// The blenders' arithmetic: the listed results, and the straight blender's
// opaque-destination shortcut against the four steps it skips.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>

#include "quill/render/blender_rgba8.h"
#include "quill/render/blender_rgba8_plain.h"
#include "quill/render/blender_rgba8_plain_fixed.h"
#include "quill/render/blender_rgba8_pre.h"

namespace quill {
namespace {

using Px = std::array<std::uint8_t, 4>;

// Takes the destination by value and returns the blended copy, so the cases can stay constant.
// Each instance has the same signature, which lets the table hold different blenders as plain
// function pointers.
template <class B>
Px blend(Px dst, Px src, unsigned cover) {
  B::BlendPix(dst.data(), src[0], src[1], src[2], src[3], cover);
  return dst;
}

// The two straight blenders differ in rounding, and the table pins both. Red over opaque is 29 +
// 213 × 128 / 255 ≈ 135.9, which the plain one gives as 136 and the fixed one as 135.
TEST(RenderBlender, ListedResults) {
  struct Case {
    const char* name;
    Px (*fn)(Px, Px, unsigned);
    Px dst;
    Px src;
    unsigned cover;
    Px want;
  };
  const Px amber = {242, 169, 59, 255};
  // Over a transparent pixel the plain blender loses a unit of red: 242 × 128 / 255 rounds to 121,
  // and 121 × 255 / 128 cuts to 241. The fixed one returns the full 242. Zero cover or zero alpha
  // must leave the destination as it was, even when it is translucent.
  const Case cases[] = {
      {"plain over opaque",
       blend<BlenderRGBA8Plain>,
       {29, 29, 31, 255},
       amber,
       128,
       {136, 99, 45, 255}},
      {"fixed over opaque",
       blend<BlenderRGBA8PlainFixed>,
       {29, 29, 31, 255},
       amber,
       128,
       {135, 99, 45, 255}},
      {"plain over transparent",
       blend<BlenderRGBA8Plain>,
       {0, 0, 0, 0},
       amber,
       128,
       {241, 169, 59, 128}},
      {"fixed over transparent",
       blend<BlenderRGBA8PlainFixed>,
       {0, 0, 0, 0},
       amber,
       128,
       {242, 169, 59, 128}},
      {"plain, full cover", blend<BlenderRGBA8Plain>, {1, 2, 3, 40}, amber, 255, amber},
      {"fixed, full cover", blend<BlenderRGBA8PlainFixed>, {1, 2, 3, 40}, amber, 255, amber},
      {"plain, zero cover", blend<BlenderRGBA8Plain>, {1, 2, 3, 40}, amber, 0, {1, 2, 3, 40}},
      {"fixed, zero alpha",
       blend<BlenderRGBA8PlainFixed>,
       {1, 2, 3, 40},
       {9, 9, 9, 0},
       255,
       {1, 2, 3, 40}},
      // lerp(10, 200, 128) = 105; alpha prelerp(40, 128, 128) = 148.
      {"straight",
       blend<BlenderRGBA8>,
       {10, 20, 30, 40},
       {200, 100, 50, 255},
       128,
       {105, 60, 40, 148}},
      // Source scaled by the cover: (50, 25, 64, 64); d' = s + d − mul(d, 64).
      {"premultiplied",
       blend<BlenderRGBA8Pre>,
       {100, 100, 100, 200},
       {100, 50, 128, 128},
       128,
       {125, 100, 139, 214}},
      {"premultiplied, all zero",
       blend<BlenderRGBA8Pre>,
       {1, 2, 3, 4},
       {0, 0, 0, 0},
       255,
       {1, 2, 3, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.dst, c.src, c.cover), c.want) << c.name;
}

// The straight blender's four steps, written out.
Px plainSteps(Px d, Px s, unsigned cover) {
  const unsigned alpha = RGBA8Multiply(s[3], cover);
  // Has to come before the steps below, which do not restore a translucent pixel: a channel of 3
  // at alpha 40 premultiplies to 0 and could not be divided back to 3.
  if (alpha == 0) return d;
  Px out;
  // The destination is premultiplied by its own alpha, then moved towards the straight source
  // colour by the effective alpha. The result is a premultiplied colour.
  for (int k = 0; k < 3; ++k) out[k] = RGBA8Lerp(RGBA8Multiply(d[k], d[3]), s[k], alpha);
  // Alpha of the union, a + d − a·d. With d = 255 this is 255 whatever the source, so over an
  // opaque destination neither the premultiplying nor the division changes anything, and that is
  // why a shortcut can give the same bytes.
  out[3] = static_cast<std::uint8_t>(alpha + d[3] - RGBA8Multiply(d[3], alpha));
  if (out[3] == 0) return {0, 0, 0, 0};
  // Divides the alpha back out. At 255 the division would return the same value, so it is skipped.
  // The cap keeps a quotient above 255 from wrapping in the cast to a byte.
  if (out[3] != 255) {
    for (int k = 0; k < 3; ++k)
      out[k] = static_cast<std::uint8_t>(std::min(255u, out[k] * 255u / out[3]));
  }
  return out;
}

TEST(RenderBlender, PlainGivesTheBytesOfItsFourStepsForEveryDestination) {
  std::mt19937 rng(5);
  for (int t = 0; t < 200000; ++t) {
    // Two trials in three use an opaque destination, the case with the shortcut; the third draws
    // its alpha at random, which takes the full route. The seed is fixed, so a failing trial
    // number can be repeated.
    const Px d = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                  static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(t % 3 ? 255 : rng())};
    const Px s = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                  static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng())};
    const unsigned cover = rng() & 255;
    ASSERT_EQ(blend<BlenderRGBA8Plain>(d, s, cover), plainSteps(d, s, cover)) << "trial " << t;
  }
}

// All checks run at compile time, so a wrong capability stops the build instead of failing a test.
// Having the raw RGBA byte order does not imply having the fast kernels: both plain blenders have
// the first without the second. PremulSrc tells the two fast blenders apart.
TEST(RenderBlender, Capabilities) {
  static_assert(RawRGBAOrder<BlenderRGBA8Plain> && !RGBAFastBlender<BlenderRGBA8Plain>);
  static_assert(RawRGBAOrder<BlenderRGBA8PlainFixed> && !RGBAFastBlender<BlenderRGBA8PlainFixed>);
  static_assert(RGBAFastBlender<BlenderRGBA8> && !BlenderRGBA8::PremulSrc);
  static_assert(RGBAFastBlender<BlenderRGBA8Pre> && BlenderRGBA8Pre::PremulSrc);
  static_assert(!usesRGBAFastPath<BlenderRGBA8Plain>() && usesRGBAFastPath<BlenderRGBA8>());
  static_assert(isRGBAOrder<BlenderRGBA8Plain>() && isRGBAOrder<BlenderRGBA8Pre>());
}

}  // namespace
}  // namespace quill
