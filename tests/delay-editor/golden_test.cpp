// The editor as the screen shows it, against committed references: the
// defaults at scale 1 and 2 and the switch on through corvel-host
// screenshot, a focused dial and an open text entry through the same
// session code driven with real X input.
#include <gtest/gtest.h>

#include "tests/delay-editor/delay_host.h"
#include "tests/delay-editor/golden.h"

namespace delaytest {
namespace {

TEST(Golden, ScreenshotsOfTheEditor) {
  REQUIRE_X_DISPLAY();
  const goldenmatch::screenshotCase cases[] = {
      {"defaults", {}, 1},
      {"defaults-2x", {"--scale", "2"}, 2},
      {"invert-on", {"--set", "Invert Feedback=On"}, 1},
  };
  goldenmatch::expectScreenshots(goldens(), CORVEL_BUNDLE_DIR, 440, 190, cases);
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
  EXPECT_TRUE(goldens().match("focused-feedback", clickAndShow(220, 93), 1));
}

TEST_F(GoldenInput, AnOpenTextEntryWithItsTextSelected) {
  EXPECT_TRUE(goldens().match("entry-length", clickAndShow(100, 131), 1));
}

}  // namespace
}  // namespace delaytest
