// The editor as the screen shows it, against committed references: the
// defaults at scale 1 and 2 and the switch on through corvel-host
// screenshot, a focused dial and an open text entry (one with a text wider
// than its box at scale 1 and 2) through the same session code driven with
// real X input.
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

// "12000 samples" is wider than the length's box: cut at the box's border
// and scrolled so the caret at its end shows; the Feedback value beside it
// stays clean.
TEST_F(GoldenInput, ALongTextStaysInsideTheEntrysBox) {
  const struct {
    const char* name;
    int scale;
  } cases[] = {{"entry-long", 1}, {"entry-long-2x", 2}};
  const std::string text = "12000 samples";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.scale != 1) {
      session->Close();
      session = h.open(static_cast<float>(c.scale));
      ASSERT_TRUE(session);
    }
    x.motion(kAt + 100 * c.scale, kAt + 131 * c.scale);
    h.settle(*session);
    x.button(1, true);
    x.button(1, false);
    h.tick(2);
    auto type = [&](char ch) {
      const uint8_t code = x.keycodeOf(static_cast<unsigned char>(ch));
      ASSERT_NE(code, 0) << ch;
      x.key(code, true);
      x.key(code, false);
      h.tick();
    };
    for (char ch : text.substr(0, text.size() - 1)) type(ch);
    h.settle(*session);
    type(text.back());  // the frame shown is this key's
    h.tick(2);
    EXPECT_TRUE(goldens().match(c.name, shownFrame(*session), c.scale));
  }
}

}  // namespace
}  // namespace delaytest
