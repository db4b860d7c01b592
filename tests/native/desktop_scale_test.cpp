// The desktop's scale from a RESOURCE_MANAGER string: only a well-formed
// "Xft.dpi" value counts; anything else leaves the scale at 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "native/window.h"

namespace {

TEST(DesktopScaleTest, ReadsAWellFormedXftDpiAndGivesOneForAnythingElse) {
  struct tc {
    std::string resources;
    double scale;
  };
  const std::vector<tc> cases = {
      {"Xft.dpi:\t96\n", 1},
      {"Xft.dpi:\t192\n", 2},
      {"Xft.dpi: 144", 1.5},
      {"Xft.dpi:120.0  \n", 1.25},
      {"Xft.dpi:\t9.6e1\n", 1},
      {"*background:\tgrey\nXft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n", 2},
      // Repeated: the last entry holds, as in the server's database.
      {"Xft.dpi:\t96\nXft.dpi:\t288\n", 3},
      {"Xft.dpi:\t288\nXft.dpi:\tlarge\n", 1},
      // Tiny or huge values pass through; the editor clamps them.
      {"Xft.dpi:\t4800\n", 50},
      {"", 1},
      {"\n\n", 1},
      {"Xft.antialias:\t1\n", 1},
      {"Xft.dpi:\n", 1},
      {"Xft.dpi:\t\n", 1},
      {"Xft.dpi:\t0\n", 1},
      {"Xft.dpi:\t-96\n", 1},
      {"Xft.dpi:\t+96\n", 1},
      {"Xft.dpi:\tnan\n", 1},
      {"Xft.dpi:\tinf\n", 1},
      {"Xft.dpi:\t1e999\n", 1},
      {"Xft.dpi:\t96dpi\n", 1},
      {"Xft.dpi:\t96 120\n", 1},
      {"Xft.dpi:\t0x60\n", 1},
      {"Xft.dpi:\t96\r\n", 1},
      {std::string("Xft.dpi:\t9\0" "6\n", 12), 1},
      // Other keys that merely contain the name.
      {"xft.dpi:\t192\n", 1},
      {" Xft.dpi:\t192\n", 1},
      {"Xft.dpi.extra:\t192\n", 1},
      {"MyApp.Xft.dpi:\t192\n", 1},
      {"Xft.dpi\t192\n", 1},
  };
  for (const tc& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.resources));
    EXPECT_EQ(native::DesktopScaleFromResources(c.resources), c.scale);
  }
}

}  // namespace
