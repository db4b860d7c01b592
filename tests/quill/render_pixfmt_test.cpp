// The RGBA8 pixel format over real buffers: clipping to the buffer and its
// rows, clearing, and the fast blenders' kernels against their own BlendPix.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "quill/render/blender_rgba8.h"
#include "quill/render/blender_rgba8_plain.h"
#include "quill/render/blender_rgba8_plain_fixed.h"
#include "quill/render/blender_rgba8_pre.h"
#include "quill/render/pixfmt_alpha_blend_rgba.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Px = std::array<std::uint8_t, 4>;

// The offset counts bytes, not pixels: pixel x of the first row is at 4 * x.
Px at(const Bytes& b, std::size_t offset) {
  return {b[offset], b[offset + 1], b[offset + 2], b[offset + 3]};
}

TEST(RenderPixFmt, SpanStartingLeftOfTheBufferTakesItsLaterCovers) {
  Bytes buf(4 * 8, 0);
  RenderingBuffer rb(buf, 8, 1, 32);
  PixFmtAlphaBlendRGBA<BlenderRGBA8Plain> pf(rb);
  const std::uint8_t covers[10] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
  // Five of the ten pixels lie left of the buffer, so pixel 0 must take covers[5] = 50 and pixel 4
  // covers[9] = 90. Clipping the start without moving the covers along would give pixel 0 a cover
  // of 0.
  pf.BlendSolidHspan(-5, 0, 10, {255, 255, 255, 255}, covers);
  for (int x = 0; x < 5; ++x) {
    // White over transparent at cover c: de-premultiplied back to white, alpha c.
    EXPECT_EQ(at(buf, 4 * x), (Px{255, 255, 255, covers[5 + x]})) << "pixel " << x;
  }
  // The span ends before pixel 5, which stays as it was.
  EXPECT_EQ(at(buf, 20), (Px{0, 0, 0, 0}));
}

// With alpha and cover both 255 the colour replaces the old bytes of 77 exactly, leaving no trace
// of rounding.
TEST(RenderPixFmt, FullCoverageOpaqueSpanOverwritesExactly) {
  Bytes buf(4 * 6, 77);
  RenderingBuffer rb(buf, 6, 1, 24);
  PixFmtAlphaBlendRGBA<BlenderRGBA8Plain> pf(rb);
  const std::uint8_t covers[6] = {255, 255, 255, 255, 255, 255};
  pf.BlendSolidHspan(0, 0, 6, {242, 169, 59, 255}, covers);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(at(buf, 4 * x), (Px{242, 169, 59, 255}));
}

// The colour has red at 255, so any entry point that wrote it without looking at alpha would show
// up against the 77s. The span is tried both with covers and with a null pointer.
TEST(RenderPixFmt, ZeroAlphaDrawsNothing) {
  Bytes buf(4 * 4, 77);
  RenderingBuffer rb(buf, 4, 1, 16);
  PixFmtAlphaBlendRGBA<BlenderRGBA8Plain> pf(rb);
  const std::uint8_t covers[4] = {255, 255, 255, 255};
  const RGBA8 clear = {255, 0, 0, 0};
  pf.BlendSolidHspan(0, 0, 4, clear, covers);
  pf.BlendSolidHspan(0, 0, 4, clear, nullptr);
  pf.BlendHline(0, 0, 4, clear, 255);
  pf.BlendPixel(1, 0, clear, 255);
  pf.BlendVline(1, 0, 1, clear, 255);
  EXPECT_EQ(buf, Bytes(16, 77));
}

TEST(RenderPixFmt, ClearLeavesTheStridePaddingAlone) {
  // 3 pixels per row, 16-byte stride: 4 padding bytes after each row.
  Bytes buf(16 * 4, 0xAB);
  RenderingBuffer rb(buf, 3, 4, 16);
  PixFmtAlphaBlendRGBA<BlenderRGBA8Plain> pf(rb);
  pf.Clear({1, 2, 3, 100});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(at(buf, 16 * y + 4 * x), (Px{1, 2, 3, 100}));
    EXPECT_EQ(at(buf, 16 * y + 12), (Px{0xAB, 0xAB, 0xAB, 0xAB})) << "padding of row " << y;
  }
}

TEST(RenderPixFmt, ClearOfBottomUpAndShortBuffers) {
  {
    // Negative stride: row 0 is the last in memory; every row still cleared.
    Bytes buf(12 * 3, 0);
    // Two pixels take 8 of the 12 bytes per row, so each row in memory ends in 4 bytes that must
    // stay 0. All rows get the same colour, so the check can walk memory upwards though the rows
    // run downwards.
    RenderingBuffer rb(buf, 2, 3, -12);
    PixFmtAlphaBlendRGBA<BlenderRGBA8Plain> pf(rb);
    pf.Clear({9, 9, 9, 9});
    for (int y = 0; y < 3; ++y) {
      EXPECT_EQ(at(buf, 12 * y), (Px{9, 9, 9, 9}));
      EXPECT_EQ(at(buf, 12 * y + 8), (Px{0, 0, 0, 0}));
    }
  }
  {
    // The last row is cut short by the end of the buffer.
    Bytes buf(8 + 8 + 4, 0);
    // Rows of 8 bytes would need 24, but the buffer has 20, so the third row has room for its
    // first pixel only. That pixel must still be cleared and the second left out.
    RenderingBuffer rb(buf, 2, 3, 8);
    PixFmtAlphaBlendRGBA<BlenderRGBA8Plain> pf(rb);
    pf.Clear({5, 5, 5, 5});
    EXPECT_EQ(buf, Bytes(20, 5));
  }
}

TEST(RenderPixFmt, PixelsOutsideTheirRowAreSkipped) {
  // Rows of 3 pixels claimed, but only 10 bytes per row before the next.
  Bytes buf(10 * 2, 0);
  RenderingBuffer rb(buf, 3, 2, 10);
  PixFmtAlphaBlendRGBA<BlenderRGBA8Plain> pf(rb);
  // Pixels 0 and 1 fill bytes 0 to 7. Pixel 2 would need bytes 8 to 11 and run into the next row,
  // which starts at byte 10, so it is skipped whole, not written in part.
  pf.CopyHline(0, 0, 3, {7, 7, 7, 7});
  // In row 1 the same pixel would take bytes 18 to 21, beyond the 20 the buffer has.
  pf.CopyPixel(2, 1, {8, 8, 8, 8});
  pf.BlendSolidVspan(2, 0, 2, {6, 6, 6, 255}, nullptr);
  EXPECT_EQ(Bytes(buf.begin(), buf.begin() + 8), Bytes(8, 7));
  EXPECT_EQ(Bytes(buf.begin() + 8, buf.end()), Bytes(12, 0));
  // Reading follows the same limits as writing: a pixel that does not fit its row, or has a
  // negative x, reads as a default colour.
  EXPECT_EQ(pf.Pixel(2, 0), (RGBA8{}));
  EXPECT_EQ(pf.Pixel(1, 0), (RGBA8{7, 7, 7, 7}));
  EXPECT_EQ(pf.Pixel(-1, 0), (RGBA8{}));
}

TEST(RenderPixFmt, VerticalRunsAreCutToTheBuffer) {
  Bytes buf(4 * 3, 0);
  RenderingBuffer rb(buf, 1, 3, 4);
  PixFmtAlphaBlendRGBA<BlenderRGBA8Plain> pf(rb);
  const std::uint8_t covers[6] = {255, 255, 0, 255, 255, 255};
  pf.BlendSolidVspan(0, -2, 6, {4, 4, 4, 255}, covers);  // rows 0, 1, 2 get covers 2, 3, 4
  // Row 0 is paired with the zero cover, so it alone stays empty; covers counted from row 0
  // instead would have drawn it.
  EXPECT_EQ(at(buf, 0), (Px{0, 0, 0, 0}));
  EXPECT_EQ(at(buf, 4), (Px{4, 4, 4, 255}));
  EXPECT_EQ(at(buf, 8), (Px{4, 4, 4, 255}));
  // A length of 100 from row 2 leaves one row to write.
  pf.CopyVline(0, 2, 100, {1, 1, 1, 1});
  EXPECT_EQ(at(buf, 8), (Px{1, 1, 1, 1}));
}

// The kernel path of a fast blender gives what its own BlendPix gives.
template <class B>
void expectKernelMatchesBlendPix() {
  std::mt19937 rng(11);
  for (int t = 0; t < 300; ++t) {
    const int n = 1 + static_cast<int>(rng() % 40);
    Bytes buf(4 * static_cast<std::size_t>(n));
    for (auto& v : buf) v = static_cast<std::uint8_t>(rng());
    std::vector<std::uint8_t> covers(static_cast<std::size_t>(n));
    // About a third of the covers are forced to 255, which random bytes would rarely give, so full
    // and partial coverage mix within a span.
    for (auto& c : covers) c = rng() % 3 ? static_cast<std::uint8_t>(rng()) : 255;
    std::vector<RGBA8> colors(static_cast<std::size_t>(n));
    for (auto& c : colors) {
      c = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
           static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng() % 2 ? rng() : 255)};
    }
    const RGBA8 c = colors[0];
    // `got` is written through the pixel format and `want` by BlendPix directly. The three stages
    // below run one after another on the same bytes, so each starts from the result of the last;
    // ASSERT_EQ ends the run at the first difference, before it can spread.
    Bytes want = buf, got = buf;
    RenderingBuffer rb(got, n, 1, 4 * n);
    PixFmtAlphaBlendRGBA<B> pf(rb);

    pf.BlendSolidHspan(0, 0, n, c, covers.data());
    for (int i = 0; i < n; ++i) {
      // The reference skips zero alpha and zero cover, as the span is expected to do.
      if (c.A && covers[i]) B::BlendPix(&want[4 * i], c.R, c.G, c.B, c.A, covers[i]);
    }
    ASSERT_EQ(got, want) << "solid span, trial " << t;

    // One cover applies to the whole line here. The index 1 % n falls back to 0 when there is just
    // one pixel.
    pf.BlendHline(0, 0, n, c, covers[1 % n]);
    for (int i = 0; i < n && c.A; ++i) B::BlendPix(&want[4 * i], c.R, c.G, c.B, c.A, covers[1 % n]);
    ASSERT_EQ(got, want) << "hline, trial " << t;

    // Each pixel has its own colour and its own cover; the constant 255 passed between them must
    // not alter the covers.
    pf.BlendColorHspan(0, 0, n, colors.data(), 255, covers.data());
    for (int i = 0; i < n; ++i) {
      const RGBA8& s = colors[i];
      if (s.A && covers[i]) B::BlendPix(&want[4 * i], s.R, s.G, s.B, s.A, covers[i]);
    }
    ASSERT_EQ(got, want) << "colour span, trial " << t;
  }
}

TEST(RenderPixFmt, StraightFastBlenderKernelsMatchBlendPix) {
  expectKernelMatchesBlendPix<BlenderRGBA8>();
}
TEST(RenderPixFmt, PremultipliedFastBlenderKernelsMatchBlendPix) {
  expectKernelMatchesBlendPix<BlenderRGBA8Pre>();
}

// The straight blender's opaque colour over mostly opaque rows, where edge
// pixels go four at a time: the bytes of BlendPix pixel by pixel.
TEST(RenderPixFmt, StraightOpaqueColourSpansMatchBlendPix) {
  std::mt19937 rng(23);
  for (int t = 0; t < 3000; ++t) {
    const int n = 1 + static_cast<int>(rng() % 48);
    Bytes buf(4 * static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < buf.size(); ++i) {
      // Alpha bytes are set to 255 about 15 times in 16. Most groups of four are therefore opaque,
      // yet some hold a translucent pixel and have to be blended another way.
      buf[i] = static_cast<std::uint8_t>(i % 4 == 3 && rng() % 16 ? 255 : rng());
    }
    std::vector<std::uint8_t> covers(static_cast<std::size_t>(n));
    for (auto& c : covers) {
      // A quarter of the covers are 0, a quarter 255 and the rest random, so empty, full and edge
      // pixels meet inside the same group.
      const unsigned k = rng() % 4;
      c = static_cast<std::uint8_t>(k == 0 ? 0 : k == 1 ? 255 : rng());
    }
    const RGBA8 c = {static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                     static_cast<std::uint8_t>(rng()), 255};
    // The span starts at a random pixel and runs to the end of the row, so groups of four begin at
    // varying positions. Pixels before x must stay unchanged, which comparing the whole buffer
    // also checks.
    const int x = static_cast<int>(rng() % static_cast<unsigned>(n));
    Bytes want = buf, got = buf;
    RenderingBuffer rb(got, n, 1, 4 * n);
    PixFmtAlphaBlendRGBA<BlenderRGBA8Plain> pf(rb);
    pf.BlendSolidHspan(x, 0, n - x, c, covers.data());
    for (int i = x; i < n; ++i) {
      // Covers count from the start of the span, not of the row, hence i − x.
      if (covers[i - x]) BlenderRGBA8Plain::BlendPix(&want[4 * i], c.R, c.G, c.B, 255, covers[i - x]);
    }
    ASSERT_EQ(got, want) << "trial " << t;
  }
}

// A red of 135 shows that the fixed blender did the work: the plain one gives 136 for the same
// pixel, colour and cover.
TEST(RenderPixFmt, HighPrecisionFormatBlendsThroughItsBlender) {
  Bytes buf = {29, 29, 31, 255};
  RenderingBuffer rb(buf, 1, 1, 4);
  PixFmtAlphaBlendRGBA<BlenderRGBA8PlainFixed> pf(rb);
  const std::uint8_t cover = 128;
  pf.BlendSolidHspan(0, 0, 1, {242, 169, 59, 255}, &cover);
  EXPECT_EQ(buf, (Bytes{135, 99, 45, 255}));
}

}  // namespace
}  // namespace quill
