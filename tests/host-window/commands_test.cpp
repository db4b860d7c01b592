// corvel-host edit and screenshot as programs, on the probe plug-in.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include "host/png/rgba_image.h"
#include "tests/golden-match/screenshot_run.h"
#include "tests/host-window/probe_host.h"
#include "tests/integration/run_process.h"

namespace probetest {
namespace {

using namespace std::chrono_literals;

// The process id keeps parallel runs of the test from using the same path.
std::string tempPng(const char* name) {
  return testing::TempDir() + "/" + name + "-" + std::to_string(getpid()) + ".png";
}

// Without options the level is 0.25. Level=75 is a plain value in percent and becomes 0.75, while
// --normalized makes 0.5 count as given. Images are compared without tolerance.
TEST(Screenshot, WritesTheFirstFrameAndSaysWhenItCame) {
  REQUIRE_X_DISPLAY();
  const struct {
    std::vector<std::string> options;
    int scale;
    double level;
  } cases[] = {
      {{}, 1, 0.25},
      {{"--set", "Level=75"}, 1, 0.75},
      {{"--set=Level=0.5", "--normalized", "--scale", "2"}, 2, 0.5},
  };
  for (const auto& c : cases) {
    pngio::RgbaImage img;
    ASSERT_TRUE(goldenmatch::takeScreenshot(PROBE_BUNDLE, c.options, img));
    EXPECT_EQ(pngio::DifferingPixels(img, probeImage(c.scale, c.level, false)), 0u)
        << c.options.size();
  }
}

TEST(Screenshot, FailsWithOneLineWithoutADisplayOrAnEditor) {
  const std::string out = tempPng("none");
  // env -u removes DISPLAY for the child alone, so the first two cases give the same result with
  // or without a display.
  const struct {
    std::vector<std::string> argv;
    std::string message;
  } cases[] = {
      {{"/usr/bin/env", "-u", "DISPLAY", CORVEL_HOST_EXE, "screenshot", PROBE_BUNDLE, out},
       "corvel-host: no X display (DISPLAY is not set); the editor needs one\n"},
      {{"/usr/bin/env", "-u", "DISPLAY", CORVEL_HOST_EXE, "edit", PROBE_BUNDLE},
       "corvel-host: no X display (DISPLAY is not set); the editor needs one\n"},
      {{CORVEL_HOST_EXE, "screenshot", PROBE_BUNDLE, out, "--scale", "9"},
       "corvel-host: option --scale: \"9\" is not a factor from 0.5 to 8\n"},
      {{CORVEL_HOST_EXE, "screenshot", PROBE_BUNDLE, out, "--set", "Volume=3"},
       "corvel-host: unknown parameter \"Volume\" (parameters: Level)\n"},
  };
  for (const auto& c : cases) {
    // The other cases expect errors about their options, so they are left out when the display is
    // missing.
    if (c.argv[0] != "/usr/bin/env" && xhost::missingDisplay()) continue;
    const integration::processResult r = integration::runProcess(c.argv);
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(access(out.c_str(), F_OK), -1) << "no file written";
  }
}

TEST(Edit, PrintsTheEditsMadeInItsWindowAndEndsWhenTheWindowIsClosed) {
  REQUIRE_X_DISPLAY();
  xhost::Host x;
  for (bool bySignal : {false, true}) {
    xhost::Process p = xhost::Process::start({CORVEL_HOST_EXE, "edit", PROBE_BUNDLE});
    xcb_window_t w = 0;
    ASSERT_TRUE(
        xhost::waitFor([&] { return (w = xhost::topLevelNamed(x, "Probe - corvel-host")) != 0; }));
    // Finding the window is not enough: the pointer events wait until the program itself has said
    // that its editor is open.
    ASSERT_TRUE(xhost::waitFor([&] {
      p.wait(1ms);
      return p.out.find("editor open") != std::string::npos;
    }));
    // No window manager here: the window sits where it was created.
    xhost::reply<xcb_translate_coordinates_reply_t> pos(xcb_translate_coordinates_reply(
        x.conn(), xcb_translate_coordinates(x.conn(), w, x.root(), 0, 0), nullptr));
    ASSERT_TRUE(pos);
    // The pointer moves in root coordinates, hence the translated window origin. Pressing at x 50
    // and dragging to x 150 has to give levels 0.25 and 0.75.
    x.motion(pos->dst_x + 50, pos->dst_y + 50);
    x.button(1, true);
    x.motion(pos->dst_x + 150, pos->dst_y + 50);
    x.button(1, false);
    ASSERT_TRUE(xhost::waitFor([&] {
      p.wait(1ms);
      return p.out.find("endEdit \"Level\"") != std::string::npos;
    })) << p.out;
    // Searching for both lines as one string also checks that performEdit directly follows
    // beginEdit.
    EXPECT_NE(p.out.find("beginEdit \"Level\"\nperformEdit \"Level\" 0.25 (25.00 %)"),
              std::string::npos)
        << p.out;
    EXPECT_NE(p.out.find("performEdit \"Level\" 0.75 (75.00 %)"), std::string::npos) << p.out;

    if (bySignal) {
      kill(p.pid(), SIGINT);
    } else {
      // Without a window manager the test itself sends the close request that one would send when
      // the user closes the window. Format 32 matches the atom stored in data32.
      xcb_client_message_event_t m = {};
      m.response_type = XCB_CLIENT_MESSAGE;
      m.format = 32;
      m.window = w;
      m.type = x.atom("WM_PROTOCOLS");
      m.data.data32[0] = x.atom("WM_DELETE_WINDOW");
      xcb_send_event(x.conn(), 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char*>(&m));
      x.sync();
    }
    // Both ways of ending must exit with 0. The window has to be gone as well, or the next round
    // could find the old one under the same title.
    EXPECT_EQ(p.wait(5s), 0);
    EXPECT_EQ(xhost::topLevelNamed(x, "Probe - corvel-host"), 0u);
  }
  xhost::resetFocus(x);
}

}  // namespace
}  // namespace probetest
