// Golden screenshots of the editor. A shot matches its reference file
// golden/<name>.png exactly, except inside the boxes of the editor's text
// (title, captions, value texts), where anti-aliased glyphs may differ by
// a few units per channel. With CORVEL_UPDATE_GOLDENS=1 the shot is written
// as the new reference instead (then look at it before committing it).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/png/rgba_image.h"

namespace delaytest {

inline constexpr int kTextTolerance = 4;

testing::AssertionResult matchesGolden(const std::string& name, const pngio::RgbaImage& shot,
                                       int scale);

}  // namespace delaytest
