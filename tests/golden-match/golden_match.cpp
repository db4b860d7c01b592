/*
 * Compares editor screenshots with stored reference images and reports the outcome as gtest
 * assertions. expectScreenshots takes each shot, checks its size and passes it to
 * references::match, which either writes it as the new reference or compares it pixel by pixel. A
 * small difference inside a text box is only counted, while any other difference fails the match.
 */
#include "tests/golden-match/golden_match.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/png/png.h"
#include "tests/golden-match/screenshot_run.h"

namespace goldenmatch {

namespace {

// Boxes are scaled from logical units to pixels and exclude their right and bottom edges: x 10 and
// w 20 at scale 2 cover pixels 20 to 59.
bool inText(const std::vector<textBox>& boxes, int32_t x, int32_t y, int scale) {
  for (const textBox& b : boxes) {
    if (x >= b.x * scale && x < (b.x + b.w) * scale && y >= b.y * scale &&
        y < (b.y + b.h) * scale) {
      return true;
    }
  }
  return false;
}

}  // namespace

testing::AssertionResult references::match(const std::string& name, const pngio::RgbaImage& shot,
                                           int scale) const {
  const std::string path = dir + "/" + name + ".png";
  const char* update = std::getenv("CORVEL_UPDATE_GOLDENS");
  // Only the exact value 1 turns on writing; with any other value the shot is compared as usual.
  if (update && std::strcmp(update, "1") == 0) {
    if (support::Error err = pngio::WriteFile(path, shot)) {
      return testing::AssertionFailure() << err.message();
    }
    return testing::AssertionSuccess() << "wrote " << path;
  }
  pngio::RgbaImage want;
  if (support::Error err = pngio::ReadFile(path, want)) {
    return testing::AssertionFailure() << err.message();
  }
  // Has to come before the loops, which index the reference with the coordinates of the shot.
  if (want.width != shot.width || want.height != shot.height) {
    return testing::AssertionFailure() << name << ": " << shot.width << "x" << shot.height
                                       << ", reference " << want.width << "x" << want.height;
  }
  size_t shapes = 0, tolerated = 0;
  int worst = 0;
  int32_t firstX = -1, firstY = -1;
  for (int32_t y = 0; y < shot.height; ++y) {
    for (int32_t x = 0; x < shot.width; ++x) {
      int d = 0;
      // The largest difference among the first three channels decides; the fourth is not compared.
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(shot.at(x, y)[c] - want.at(x, y)[c]));
      if (d == 0) continue;
      if (d <= kTextTolerance && inText(text, x, y, scale)) {
        ++tolerated;
        continue;
      }
      // Rows are scanned from the top, so the position kept is the leftmost differing pixel of the
      // topmost affected row.
      if (shapes++ == 0) firstX = x, firstY = y;
      worst = std::max(worst, d);
    }
  }
  if (shapes == 0) {
    return testing::AssertionSuccess() << tolerated << " text pixels within tolerance";
  }
  return testing::AssertionFailure() << name << ": " << shapes << " pixels differ (first at "
                                     << firstX << ", " << firstY << "; up to " << worst
                                     << " per channel); rerun with CORVEL_UPDATE_GOLDENS=1 to "
                                        "write new references";
}

void expectScreenshots(const references& refs, const std::string& bundle, int32_t width,
                       int32_t height, std::span<const screenshotCase> cases) {
  for (const screenshotCase& c : cases) {
    SCOPED_TRACE(c.name);
    pngio::RgbaImage shot;
    // A failed run returns from this function and drops the remaining cases, whereas a wrong size
    // or a mismatch lets the next case go on.
    ASSERT_TRUE(takeScreenshot(bundle, c.options, shot));
    EXPECT_EQ(shot.width, width * c.scale);
    EXPECT_EQ(shot.height, height * c.scale);
    EXPECT_TRUE(refs.match(c.name, shot, c.scale));
  }
}

}  // namespace goldenmatch
