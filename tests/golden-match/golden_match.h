// Golden screenshots of an editor. A shot matches its reference file
// <dir>/<name>.png exactly, except inside the boxes of the editor's text
// (title, captions, value texts), where anti-aliased glyphs may differ by
// a few units per channel. With CORVEL_UPDATE_GOLDENS=1 the shot is written
// as the new reference instead (then look at it before committing it).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/png/rgba_image.h"

namespace goldenmatch {

inline constexpr int kTextTolerance = 4;

// Where a layout puts text, in logical units.
struct textBox {
  double x, y, w, h;
};

// One editor's references: the folder of its <name>.png files and where
// its layout puts text.
struct references {
  std::string dir;
  std::vector<textBox> text;

  testing::AssertionResult match(const std::string& name, const pngio::RgbaImage& shot,
                                 int scale) const;
};

struct screenshotCase {
  const char* name;
  std::vector<std::string> options;  // after `corvel-host screenshot BUNDLE OUT.png`
  int scale;
};

// Takes each case with takeScreenshot on `bundle`; the shot has to be the
// editor's logical size times the scale and match its reference.
void expectScreenshots(const references& refs, const std::string& bundle, int32_t width,
                       int32_t height, std::span<const screenshotCase> cases);

}  // namespace goldenmatch
