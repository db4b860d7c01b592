// The example's editor as corvel-host screenshot shows it from the built
// bundle, against committed references: the defaults at scale 1 and 2, and
// the switch on.
#include <gtest/gtest.h>

#include "tests/golden-match/golden_match.h"
#include "tests/native/x_host.h"

namespace {

TEST(ExampleGainGolden, ScreenshotsOfTheEditor) {
  REQUIRE_X_DISPLAY();
  // Where the example's layout puts text: its dial stands at (70, 85), its
  // switch at (140, 77); the title rule at y 35 is a shape.
  const goldenmatch::references goldens{GOLDEN_DIR,
                                        {
                                            {8, 8, 200, 26},     // title
                                            {20, 37, 100, 17},   // dial caption
                                            {10, 112, 120, 20},  // value text
                                            {170, 75, 60, 22},   // switch caption
                                        }};
  const goldenmatch::screenshotCase cases[] = {
      {"defaults", {}, 1},
      {"defaults-2x", {"--scale", "2"}, 2},
      {"mute-on", {"--set", "Mute=On"}, 1},
  };
  goldenmatch::expectScreenshots(goldens, EXAMPLE_GAIN_BUNDLE_DIR, 240, 150, cases);
}

}  // namespace
