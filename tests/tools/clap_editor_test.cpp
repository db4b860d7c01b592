// corvel-host screenshot and edit through the built .clap file under X: the
// CLAP editor's first frame is the VST3 one's pixel for pixel, and edit
// opens and ends on Ctrl+C.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/png/png.h"
#include "tests/native/x_host.h"
#include "tests/tools/wav_files.h"

namespace tooltest {
namespace {

const std::string kBundle = CORVEL_BUNDLE;
const std::string kClap = CORVEL_CLAP;

TEST(ClapScreenshot, TheFrameIsTheVst3OnesAtEveryScaleWithTheSameSettings) {
  REQUIRE_X_DISPLAY();
  const std::string dir = scratchDir("clap_screenshot");
  struct shot {
    const char* scale;
    std::vector<std::string> sets;
    int width, height;
  };
  // The sizes follow the scale from a base of 440 by 190: at 1.5 that is 660 by 285. Two of the
  // cases also change parameters, so the comparison covers more than the default picture.
  for (const shot& c : {shot{"1", {}, 440, 190},
                        shot{"2", {"--set", "Feedback=80", "--set", "Delay Length=300"}, 880, 380},
                        shot{"1.5", {"--set", "Invert Feedback=1"}, 660, 285}}) {
    SCOPED_TRACE(c.scale);
    // Index 0 holds the CLAP frame and index 1 the VST3 one, in the order of the plugins array
    // below.
    pngio::RgbaImage images[2];
    const std::string plugins[2] = {kClap, kBundle};
    for (int i = 0; i < 2; ++i) {
      const std::string out = dir + "/" + std::to_string(i) + ".png";
      std::vector<std::string> args = {"screenshot", plugins[i], out, "--scale", c.scale};
      args.insert(args.end(), c.sets.begin(), c.sets.end());
      const RunResult r = runHost(args);
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_NE(r.err.find("first frame after "), std::string::npos) << r.err;
      // ReadFile's result is true on failure. The test stops there, as comparing an image that was
      // not read would say nothing about the editors.
      ASSERT_FALSE(pngio::ReadFile(out, images[i]));
    }
    EXPECT_EQ(images[0].width, c.width);
    EXPECT_EQ(images[0].height, c.height);
    EXPECT_EQ(images[0].width, images[1].width);
    EXPECT_EQ(images[0].height, images[1].height);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would try to print both pixel buffers on a
    // mismatch.
    EXPECT_TRUE(images[0].pixels == images[1].pixels) << "the frames differ";
  }
}

TEST(ClapScreenshot, RefusesAClassWithoutEditorAndOptionsThatDoNotApply) {
  REQUIRE_X_DISPLAY();
  const std::string out = scratchDir("clap_screenshot_refused") + "/x.png";
  struct refusal {
    std::vector<std::string> extra;
    const char* says;
  };
  for (const refusal& c : {refusal{{"--class", "1"}, "has no gui"},
                           refusal{{"--normalized"}, "--normalized does not apply"},
                           refusal{{"--set", "Nothing=1"}, "unknown parameter"}}) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> args = {"screenshot", kClap, out};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const RunResult r = runHost(args);
    // Any failing status will do here; the message text checked next is what ties the refusal to
    // its cause.
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST(ClapEdit, PrintsTheGestureADragSendsAndEndsCleanlyOnInterrupt) {
  REQUIRE_X_DISPLAY();
  xhost::Process p = xhost::Process::start({CORVEL_HOST_EXE, "edit", kClap});
  ASSERT_GT(p.pid(), 0);
  // Its first line once the editor is up.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Looks at the output again after waits of up to 50 ms. The deadline turns an editor that does
  // not open into a failed assertion instead of a hang.
  while (p.out.find("editor open") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    (void)p.wait(std::chrono::milliseconds(50));
  }
  ASSERT_NE(p.out.find("editor open"), std::string::npos) << p.out;
  // No window manager: the window is at the screen's corner. Up 50 pixels
  // on the Feedback dial is a quarter of its range.
  xhost::Host x;
  x.motion(220, 93);
  x.button(1, true);
  // The loop moves to 80, 67 and 54 and then stops, since 41 would be past the end. The separate
  // motion to 43 after it completes the drag: 93 - 43 = 50 pixels, a quarter of the range 0 to
  // 100, hence the value 25 expected below.
  for (int y = 80; y >= 43; y -= 13) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    x.motion(220, y);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  x.motion(220, 43);
  x.button(1, false);
  // The end of the gesture is the last thing the drag should print, so waiting for it also gives
  // the begin and value lines time to arrive.
  const std::string last = "gesture end \"Feedback\"";
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (p.out.find(last) == std::string::npos && std::chrono::steady_clock::now() < until) {
    (void)p.wait(std::chrono::milliseconds(50));
  }
  EXPECT_NE(p.out.find("gesture begin \"Feedback\""), std::string::npos) << p.out;
  EXPECT_NE(p.out.find("value \"Feedback\" 25 (25.00 %)"), std::string::npos) << p.out;
  EXPECT_NE(p.out.find(last), std::string::npos) << p.out;
  xhost::resetFocus(x);
  ::kill(p.pid(), SIGINT);
  const auto status = p.wait(std::chrono::seconds(10));
  // Must stop the test when there is no status, because the next line dereferences the optional.
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0) << p.out;
}

}  // namespace
}  // namespace tooltest
