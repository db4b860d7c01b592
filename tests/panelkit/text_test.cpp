// The panel's text: measuring in logical units and drawing at a scale with
// the pen and baseline rounded as the painter expects.
#include "panelkit/text_faces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using fontstore::Face;
using fontstore::Weight;

// A black canvas: the vector zero-fills the colour bytes and the loop raises each fourth byte, the
// alpha, to 255. Two fresh images of one size therefore compare equal until something draws on
// them.
struct image {
  int32_t w, h;
  std::vector<uint8_t> bytes;
  image(int32_t width, int32_t height) : w(width), h(height), bytes(size_t(width) * height * 4) {
    for (size_t i = 0; i < bytes.size(); i += 4) bytes[i + 3] = 255;
  }
  // The surface holds a raw pointer into bytes with rows 4 * w apart, so the image must outlive
  // it.
  fontstore::Surface surface() { return {bytes.data(), w, h, 4 * w}; }
};

const fontstore::Color kText{243, 241, 236, 255};

TEST(TextTest, WidthIsTheUnscaledAdvanceInLogicalUnits) {
  // In 1/64 units, 15 * 64 * 1366 / 2048 is 640.3 and rounds to 640; bold gives 693.3 and 693.
  EXPECT_EQ(panelkit::textWidth(false, "A", 15), 640.0 / 64);  // 1366/2048 em, bold 1479
  EXPECT_EQ(panelkit::textWidth(true, "A", 15), 693.0 / 64);
  EXPECT_EQ(panelkit::textWidth(false, "", 12), 0);
  Face f(Weight::Regular, 12);
  EXPECT_EQ(panelkit::textWidth(false, "Invert Feedback", 12), f.Advance("Invert Feedback") / 64.0);
}

// The title at scale 2: logical (14, 24) at 15 units is a 30-pixel face with
// its pen at pixel 28 and its baseline on row 48.
TEST(TextTest, AtScaleTwoTheFaceAndPositionsDouble) {
  panelkit::textFaces faces;
  faces.setScale(2);
  image got(880, 380), want(880, 380);
  panelkit::drawText(got.surface(), faces, true, panelkit::alignLeft, kText, "Corvel", 14, 24, 15);
  // Scale() counts 1/64 pixels, so 30 pixels read as 1920.
  EXPECT_EQ(faces.face(true, 15).Scale(), 30 * 64);
  Face(Weight::Bold, 30).Draw(want.surface(), 28 * 64, 48 * 64, "Corvel", kText);
  EXPECT_EQ(got.bytes, want.bytes);
  // Two blank images would also be equal, so this proves that the title left ink.
  EXPECT_NE(got.bytes, image(880, 380).bytes);
}

TEST(TextTest, AlignmentMovesThePenByTheAdvanceThenRoundsToAPixel) {
  struct Case {
    panelkit::align al;
    double x, scale;
  } cases[] = {
      {panelkit::alignCenter, 220, 1},
      {panelkit::alignRight, 100.3, 1},
      {panelkit::alignLeft, 34.2, 1.5},
      {panelkit::alignCenter, 131.7, 1.25},
  };
  for (const Case& c : cases) {
    panelkit::textFaces faces;
    faces.setScale(c.scale);
    image got(700, 60), want(700, 60);
    panelkit::drawText(got.surface(), faces, false, c.al, kText, "Feedback", c.x, 40.4, 12);
    Face f(Weight::Regular, 12 * c.scale);
    int64_t pen = static_cast<int64_t>(std::round(c.x * c.scale * 64));
    if (c.al == panelkit::alignCenter) pen -= f.Advance("Feedback") / 2;
    if (c.al == panelkit::alignRight) pen -= f.Advance("Feedback");
    // Rounds to the nearest whole pixel, still in 1/64: 34.2 at scale 1.5 is 3283, and (3283 + 32)
    // / 64 is 51, so the pen is 3264. Integer division truncates toward zero, so this form suits
    // the non-negative pens used here.
    pen = (pen + 32) / 64 * 64;
    f.Draw(want.surface(), static_cast<int32_t>(pen),
           static_cast<int32_t>(std::round(40.4 * c.scale)) * 64, "Feedback", kText);
    EXPECT_EQ(got.bytes, want.bytes) << c.x << " at " << c.scale;
  }
}

TEST(TextTest, ANewScaleEmptiesTheFaces) {
  panelkit::textFaces faces;
  faces.face(false, 12);
  faces.face(true, 12);
  EXPECT_EQ(faces.count(), 2u);
  // Setting the scale already in force keeps the faces; this also pins the starting scale to 1.
  faces.setScale(1);
  EXPECT_EQ(faces.count(), 2u);
  faces.setScale(2);
  EXPECT_EQ(faces.count(), 0u);
  EXPECT_EQ(faces.face(false, 12).Scale(), 24 * 64);
}

TEST(TextTest, PositionsFarOutsideDrawNothing) {
  panelkit::textFaces faces;
  image img(40, 40);
  const image untouched = img;
  // Even 1e9 times 64 exceeds 32 bits, and converting NaN or an out-of-range double to an integer
  // is undefined, so such positions have to be dropped before the conversion.
  for (double x : {-1e9, 1e9, std::nan(""), 1e300}) {
    panelkit::drawText(img.surface(), faces, false, panelkit::alignLeft, kText, "W", x, 20, 12);
    panelkit::drawText(img.surface(), faces, false, panelkit::alignLeft, kText, "W", 5, x, 12);
  }
  EXPECT_EQ(img.bytes, untouched.bytes);
}

}  // namespace
