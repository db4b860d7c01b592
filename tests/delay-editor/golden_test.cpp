// The editor as the screen shows it, against committed references: the
// defaults at scale 1 and 2 and the switch on through corvel-host
// screenshot, a focused dial and an open text entry through the same
// session code driven with real X input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "host/png/png.h"
#include "tests/delay-editor/delay_host.h"
#include "tests/delay-editor/golden.h"
#include "tests/integration/run_process.h"

namespace delaytest {
namespace {

TEST(Golden, ScreenshotsOfTheEditor) {
  REQUIRE_X_DISPLAY();
  const struct {
    const char* name;
    std::vector<std::string> options;
    int scale;
  } cases[] = {
      {"defaults", {}, 1},
      {"defaults-2x", {"--scale", "2"}, 2},
      {"invert-on", {"--set", "Invert Feedback=On"}, 1},
  };
  for (const auto& c : cases) {
    const std::string out =
        testing::TempDir() + "/" + c.name + "-" + std::to_string(getpid()) + ".png";
    std::vector<std::string> argv = {CORVEL_HOST_EXE, "screenshot", CORVEL_BUNDLE_DIR, out};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    const integration::processResult r = integration::runProcess(argv);
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    EXPECT_TRUE(std::regex_match(r.err, std::regex("first frame after [0-9]+\\.[0-9] ms\n")))
        << r.err;
    pngio::RgbaImage shot;
    ASSERT_FALSE(pngio::ReadFile(out, shot));
    unlink(out.c_str());
    EXPECT_EQ(shot.width, 440 * c.scale);
    EXPECT_EQ(shot.height, 190 * c.scale);
    EXPECT_TRUE(matchesGolden(c.name, shot, c.scale));
  }
}

class GoldenInput : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_X_DISPLAY();
    ASSERT_TRUE(h.ok());
    session = h.open();
    ASSERT_TRUE(session);
  }
  void TearDown() override {
    if (session) session->Close();
    resetInput(x);
  }
  // A click at a logical position, and the frame it leads to.
  pngio::RgbaImage clickAndShow(int lx, int ly) {
    x.motion(kAt + lx, kAt + ly);
    h.settle(*session);
    x.button(1, true);
    x.button(1, false);
    h.tick(2);
    return shownFrame(*session);
  }

  delayHost h;
  xhost::Host x;
  std::unique_ptr<hostwin::EditorSession> session;
};

TEST_F(GoldenInput, AFocusedDial) {
  EXPECT_TRUE(matchesGolden("focused-feedback", clickAndShow(220, 93), 1));
}

TEST_F(GoldenInput, AnOpenTextEntryWithItsTextSelected) {
  EXPECT_TRUE(matchesGolden("entry-length", clickAndShow(100, 131), 1));
}

}  // namespace
}  // namespace delaytest
