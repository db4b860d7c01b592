// corvel-host screenshot BUNDLE OUT.png OPTIONS..., run as a program the
// way a user runs it: it has to exit 0 and say, in one line, when the
// first frame came. The shot is read back and its file removed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/png/rgba_image.h"

namespace goldenmatch {

testing::AssertionResult takeScreenshot(const std::string& bundle,
                                        const std::vector<std::string>& options,
                                        pngio::RgbaImage& shot);

}  // namespace goldenmatch
