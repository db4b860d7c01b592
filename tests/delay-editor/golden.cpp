#include "tests/delay-editor/golden.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "host/png/png.h"

namespace delaytest {

namespace {

struct box {
  double x, y, w, h;
};

// Where the delay's layout puts text, in logical units.
constexpr box kTextBoxes[] = {
    {8, 8, 200, 26},   // title
    {0, 42, 440, 20},  // dial captions
    {0, 122, 440,
     18},  // value texts (the length's is wider than its box), inside the boxes' border
    {196, 148, 140, 22},  // switch caption
};

bool inText(int32_t x, int32_t y, int scale) {
  for (const box& b : kTextBoxes) {
    if (x >= b.x * scale && x < (b.x + b.w) * scale && y >= b.y * scale &&
        y < (b.y + b.h) * scale) {
      return true;
    }
  }
  return false;
}

}  // namespace

testing::AssertionResult matchesGolden(const std::string& name, const pngio::RgbaImage& shot,
                                       int scale) {
  const std::string path = std::string(GOLDEN_DIR) + "/" + name + ".png";
  const char* update = std::getenv("CORVEL_UPDATE_GOLDENS");
  if (update && std::strcmp(update, "1") == 0) {
    const std::vector<uint8_t> bytes = pngio::Encode(shot);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return testing::AssertionSuccess() << "wrote " << path;
  }
  pngio::RgbaImage want;
  if (support::Error err = pngio::ReadFile(path, want)) {
    return testing::AssertionFailure() << err.message();
  }
  if (want.width != shot.width || want.height != shot.height) {
    return testing::AssertionFailure() << name << ": " << shot.width << "x" << shot.height
                                       << ", reference " << want.width << "x" << want.height;
  }
  size_t shapes = 0, text = 0;
  int worst = 0;
  int32_t firstX = -1, firstY = -1;
  for (int32_t y = 0; y < shot.height; ++y) {
    for (int32_t x = 0; x < shot.width; ++x) {
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(shot.at(x, y)[c] - want.at(x, y)[c]));
      if (d == 0) continue;
      const bool tolerated = inText(x, y, scale) && d <= kTextTolerance;
      if (tolerated) {
        ++text;
        continue;
      }
      if (shapes++ == 0) firstX = x, firstY = y;
      worst = std::max(worst, d);
    }
  }
  if (shapes == 0) return testing::AssertionSuccess() << text << " text pixels within tolerance";
  return testing::AssertionFailure() << name << ": " << shapes << " pixels differ (first at "
                                     << firstX << ", " << firstY << "; up to " << worst
                                     << " per channel); rerun with CORVEL_UPDATE_GOLDENS=1 to "
                                        "write new references";
}

}  // namespace delaytest
