// The text reader: face scale, advances against the fonts' own metrics,
// drawing (ink box, hue, clipping, repeatability) and the glyph cache.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "fontstore/face.h"
#include "fontstore/face_cache.h"

namespace {

using fontstore::Color;
using fontstore::Face;
using fontstore::Weight;

const Color kBackground{29, 29, 31, 255};
const Color kAmber{242, 169, 59, 255};

// An RGBA image with padding at the end of every row (which must stay as it is).
struct image {
  int32_t width, height, stride;
  std::vector<uint8_t> bytes;

  image(int32_t w, int32_t h, Color fill, int32_t padding = 12)
      : width(w), height(h), stride(4 * w + padding), bytes(static_cast<size_t>(stride) * h, 0xEE) {
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) set(x, y, fill);
    }
  }
  fontstore::Surface surface() { return {bytes.data(), width, height, stride}; }
  const uint8_t* at(int32_t x, int32_t y) const { return &bytes[y * stride + 4 * x]; }
  Color pixel(int32_t x, int32_t y) const {
    const uint8_t* p = at(x, y);
    return {p[0], p[1], p[2], p[3]};
  }
  void set(int32_t x, int32_t y, Color c) {
    uint8_t* p = &bytes[y * stride + 4 * x];
    p[0] = c.R, p[1] = c.G, p[2] = c.B, p[3] = c.A;
  }
};

TEST(FaceTest, ScaleIsTheSizeIn26Dot6RoundedHalfUp) {
  struct Case {
    double pixels;
    int32_t scale;
  } cases[] = {
      {15, 960},   {12, 768}, {30, 1920},        {22.5, 1440},
      {12.5, 800}, {0.1, 6},  {15.0078125, 961},  // exactly half a unit: up
      {0, 0},      {-3, 0},   {std::nan(""), 0}, {1e9, 1024 * 64},
  };
  for (const Case& c : cases) EXPECT_EQ(Face::ScaleOf(c.pixels), c.scale) << c.pixels;
  EXPECT_EQ(Face(Weight::Regular, 15).Scale(), 960);
}

// Liberation Sans shares its horizontal metrics with the classic grotesque
// it replaces; the advances here are those metrics (units of 1/2048 em),
// scaled and rounded per glyph: 'A' 1366 (bold 1479), 'i' 455, 'W' 1933,
// '0' 1139, space 569, middle dot 682.
TEST(FaceTest, AdvancesAreTheFontsMetricsPerGlyph) {
  struct Case {
    Weight weight;
    double pixels;
    const char* text;
    int64_t advance;
  } cases[] = {
      {Weight::Regular, 15, "A", 640},     // 640.3125
      {Weight::Regular, 15, "i", 213},     // 213.28
      {Weight::Regular, 15, "W", 906},     // 906.09
      {Weight::Regular, 15, "AiW", 1759},  // rounded per glyph, then summed
      {Weight::Bold, 15, "A", 693},        // 693.28
      {Weight::Bold, 12, "0 \u00b7", 427 + 213 + 256},
      {Weight::Regular, 22.5, "A", 960},  // 960.47: a fractional size scales exactly
      {Weight::Regular, 15, "", 0},
  };
  for (const Case& c : cases) {
    Face f(c.weight, c.pixels);
    EXPECT_EQ(f.Advance(c.text), c.advance) << c.text << " at " << c.pixels;
  }
}

TEST(FaceTest, StringAdvanceIsTheSumOfItsGlyphs) {
  Face f(Weight::Bold, 12);
  const std::string text = "441 samples \u00b7 10.0 ms";
  int64_t sum = 0;
  for (char c : std::string("441 samples ")) {
    const int64_t a = f.Advance(std::string(1, c));
    EXPECT_GT(a, 0) << c;
    sum += a;
  }
  sum += f.Advance("\u00b7");
  for (char c : std::string(" 10.0 ms")) sum += f.Advance(std::string(1, c));
  EXPECT_EQ(f.Advance(text), sum);
  // Invalid bytes measure as U+FFFD, which the font lacks: its missing-glyph box.
  EXPECT_EQ(f.Advance("\xff"), f.Advance("\xef\xbf\xbd"));
  EXPECT_GT(f.Advance("\xff"), 0);
}

TEST(FaceTest, DrawingChangesOnlyTheInkBoxTowardTheColour) {
  image img(200, 40, kBackground);
  const image before = img;
  Face f(Weight::Regular, 15);
  const std::string text = "Hg 10.0 ms";
  const int32_t pen = 10 * 64 + 16, baseline = 28 * 64;
  f.Draw(img.surface(), pen, baseline, text, kAmber);

  // The box the text's advance spans, from the em's top (the fonts' head
  // box: 2007 units above the baseline, 621 below) with a pixel of slack.
  const int32_t left = pen / 64 - 1, right = (pen + f.Advance(text)) / 64 + 1;
  const int32_t top = 28 - 15 - 1, bottom = 28 + 5 + 1;
  int changed = 0;
  for (int32_t y = 0; y < img.height; ++y) {
    for (int32_t x = 0; x < img.width; ++x) {
      const Color p = img.pixel(x, y);
      if (p == before.pixel(x, y)) continue;
      ++changed;
      EXPECT_TRUE(x >= left && x <= right && y >= top && y <= bottom) << x << "," << y;
      // On the line from the background to the colour, opaque.
      const double t = double(p.R - kBackground.R) / (kAmber.R - kBackground.R);
      EXPECT_GT(t, 0);
      EXPECT_LE(t, 1);
      EXPECT_NEAR(p.G, kBackground.G + t * (kAmber.G - kBackground.G), 1.0) << x << "," << y;
      EXPECT_NEAR(p.B, kBackground.B + t * (kAmber.B - kBackground.B), 1.0) << x << "," << y;
      EXPECT_EQ(p.A, 255);
    }
  }
  EXPECT_GT(changed, 100);
  // Row padding untouched.
  for (int32_t y = 0; y < img.height; ++y) {
    for (int32_t k = 4 * img.width; k < img.stride; ++k)
      EXPECT_EQ(img.bytes[y * img.stride + k], 0xEE);
  }
}

TEST(FaceTest, DrawingOntoTransparentPixelsKeepsTheColourAndTakesCoverageAsAlpha) {
  image img(60, 30, Color{0, 0, 0, 0});
  const Color translucent{200, 40, 90, 128};
  Face(Weight::Bold, 20).Draw(img.surface(), 4 * 64, 22 * 64, "W", translucent);
  int inked = 0;
  for (int32_t y = 0; y < img.height; ++y) {
    for (int32_t x = 0; x < img.width; ++x) {
      const Color p = img.pixel(x, y);
      if (p.A == 0) continue;
      ++inked;
      EXPECT_EQ(p.R, 200);
      EXPECT_EQ(p.G, 40);
      EXPECT_EQ(p.B, 90);
      EXPECT_LE(p.A, 128);
    }
  }
  EXPECT_GT(inked, 50);
}

TEST(FaceTest, SecondDrawRendersNoGlyphAndGivesIdenticalBytes) {
  Face f(Weight::Bold, 12);
  const std::string text = "441 samples \u00b7 10.0 ms";
  image a(220, 30, kBackground), b(220, 30, kBackground), c(220, 30, kBackground);
  f.Draw(a.surface(), 5 * 64, 20 * 64, text, kAmber);
  const uint64_t rendered = f.GlyphsRendered();
  EXPECT_GT(rendered, 0u);
  EXPECT_LE(rendered, text.size());
  f.Draw(b.surface(), 5 * 64, 20 * 64, text, kAmber);
  EXPECT_EQ(f.GlyphsRendered(), rendered);
  EXPECT_EQ(a.bytes, b.bytes);
  // A fresh face draws the same bytes: the cache changes nothing.
  Face(Weight::Bold, 12).Draw(c.surface(), 5 * 64, 20 * 64, text, kAmber);
  EXPECT_EQ(a.bytes, c.bytes);
  // Measuring the drawn text renders nothing either.
  f.Advance(text);
  EXPECT_EQ(f.GlyphsRendered(), rendered);
}

TEST(FaceTest, PenPositionsAreQuantisedToQuarterPixels) {
  Face f(Weight::Regular, 15);
  image a(40, 30, kBackground), b(40, 30, kBackground), c(40, 30, kBackground);
  f.Draw(a.surface(), 10 * 64 + 16, 20 * 64, "e", kAmber);
  f.Draw(b.surface(), 10 * 64 + 23, 20 * 64 + 31, "e", kAmber);  // same quarter, same row
  f.Draw(c.surface(), 10 * 64 + 32, 20 * 64, "e", kAmber);       // the next quarter
  EXPECT_EQ(a.bytes, b.bytes);
  EXPECT_NE(a.bytes, c.bytes);
  // The last quarter carries into the next pixel: x 10.94 draws as 11.0.
  image d(40, 30, kBackground), e(40, 30, kBackground);
  f.Draw(d.surface(), 10 * 64 + 60, 20 * 64, "e", kAmber);
  f.Draw(e.surface(), 11 * 64, 20 * 64, "e", kAmber);
  EXPECT_EQ(d.bytes, e.bytes);
}

// A small image must equal the matching window of a large one: clipping at
// every edge drops exactly the pixels outside, and nothing is written past a
// row or the buffer (the sanitizer builds watch that).
TEST(FaceTest, ClippedDrawingEqualsTheWindowOfAnUnclippedOne) {
  Face f(Weight::Bold, 30);
  const std::string text = "Wg\u00b7%";
  const int32_t W = 200, H = 100, wx = 60, wy = 30, ww = 40, wh = 25;
  struct Case {
    int32_t pen, baseline;  // in the large image, 1/64 pixel
  } cases[] = {{50 * 64, 60 * 64}, {70 * 64 + 40, 40 * 64}, {62 * 64, 70 * 64}, {90 * 64, 35 * 64}};
  for (const Case& c : cases) {
    image large(W, H, kBackground);
    image small(ww, wh, kBackground, 0);
    f.Draw(large.surface(), c.pen, c.baseline, text, kAmber);
    f.Draw(small.surface(), c.pen - wx * 64, c.baseline - wy * 64, text, kAmber);
    for (int32_t y = 0; y < wh; ++y) {
      for (int32_t x = 0; x < ww; ++x) {
        ASSERT_EQ(small.pixel(x, y), large.pixel(x + wx, y + wy)) << c.pen << " " << x << "," << y;
      }
    }
  }
  // Far outside, and on degenerate surfaces: nothing happens.
  image tiny(4, 4, kBackground, 0);
  const image untouched = tiny;
  for (int32_t pen : {-1000000 * 64, 1000000 * 64})
    f.Draw(tiny.surface(), pen, 2 * 64, text, kAmber);
  f.Draw(tiny.surface(), 0, INT32_MAX, text, kAmber);
  f.Draw(tiny.surface(), 0, INT32_MIN, text, kAmber);
  EXPECT_EQ(tiny.bytes, untouched.bytes);
  fontstore::Surface narrowStride{tiny.bytes.data(), 4, 4, 15};
  f.Draw(narrowStride, 0, 3 * 64, text, kAmber);
  f.Draw(fontstore::Surface{}, 0, 3 * 64, text, kAmber);
  EXPECT_EQ(tiny.bytes, untouched.bytes);
}

TEST(FaceTest, CacheSharesFacesOfOneScale) {
  fontstore::FaceCache cache;
  Face& a = cache.Get(Weight::Regular, 15);
  EXPECT_EQ(&cache.Get(Weight::Regular, 15.001), &a);  // 960.06: the same 26.6 scale
  EXPECT_NE(&cache.Get(Weight::Bold, 15), &a);
  EXPECT_NE(&cache.Get(Weight::Regular, 16), &a);
  EXPECT_EQ(&cache.Get(Weight::Regular, std::nan("")), &cache.Get(Weight::Regular, -1));
  EXPECT_EQ(cache.Size(), 4u);
  cache.Clear();
  EXPECT_EQ(cache.Size(), 0u);
}

}  // namespace
