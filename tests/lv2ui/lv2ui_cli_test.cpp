// corvel-host edit and screenshot through the LV2 bundle or a plug-in URI:
// the LV2 UI's frames are the VST3 editor's, pixel for pixel, its edits are
// printed, and what it cannot serve is refused in one line.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/golden-match/screenshot_run.h"
#include "tests/integration/run_process.h"
#include "tests/native/x_host.h"

namespace {

using namespace std::chrono_literals;

// Runs the corvel-host program and judges it by its images, exit status and printed text. The same
// options are rendered from the VST3 bundle, the LV2 bundle and the plug-in URI and compared; the
// URI form finds its bundle through the LV2_PATH that lv2Path sets, so that object must live
// through those runs. The last test drives a live editor with X pointer events and follows it by
// its output.
constexpr const char* kPluginURI = "https://orvanelabs.com/lv2/com.orvanelabs.corvel-line";

// An LV2 search path holding only the built bundle, for the URI form.
class lv2Path {
 public:
  lv2Path() {
    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/lv2ui-cli-XXXXXX";
    dir_ = mkdtemp(tmpl);
    std::filesystem::create_directory_symlink(CORVEL_LV2_DIR, dir_ + "/CorvelLine.lv2");
    setenv("LV2_PATH", dir_.c_str(), 1);
  }
  ~lv2Path() {
    unsetenv("LV2_PATH");
    // remove_all deletes the symlink itself and does not follow it, so the built bundle stays.
    std::filesystem::remove_all(dir_);
  }

 private:
  std::string dir_;
};

TEST(Lv2UiScreenshot, ShowsTheVst3EditorsFrameFromTheBundleAndFromTheURI) {
  REQUIRE_X_DISPLAY();
  lv2Path path;
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--set", "Feedback=80", "--set", "Delay Length=1000", "--set", "Invert Feedback=1"},
      {"--scale", "2"},
  };
  for (const auto& options : cases) {
    SCOPED_TRACE(testing::PrintToString(options));
    pngio::RgbaImage vst3, bundle, uri;
    ASSERT_TRUE(goldenmatch::takeScreenshot(CORVEL_BUNDLE_DIR, options, vst3));
    ASSERT_TRUE(goldenmatch::takeScreenshot(CORVEL_LV2_DIR, options, bundle));
    ASSERT_TRUE(goldenmatch::takeScreenshot(kPluginURI, options, uri));
    EXPECT_EQ(bundle.width, vst3.width);
    EXPECT_EQ(bundle.height, vst3.height);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both pixel buffers.
    EXPECT_TRUE(bundle.pixels == vst3.pixels) << "the LV2 UI's frame is not the VST3 editor's";
    EXPECT_TRUE(uri.pixels == bundle.pixels);
  }
}

TEST(Lv2UiScreenshot, RefusesWhatTheUICannotServeInOneLine) {
  REQUIRE_X_DISPLAY();
  const std::string out = testing::TempDir() + "lv2ui-refused.png";
  // Each message is the whole of stderr, newline included, so an extra line fails the case as
  // well.
  const struct {
    std::vector<std::string> argv;
    std::string message;
  } cases[] = {
      {{CORVEL_HOST_EXE, "screenshot", CORVEL_LV2_DIR, out, "--class", "Corvel (Host Panel)"},
       "corvel-host: \"Corvel (Host Panel)\" has no X11 UI\n"},
      {{CORVEL_HOST_EXE, "screenshot", CORVEL_LV2_DIR, out, "--normalized", "--set",
        "Feedback=0.5"},
       "corvel-host: --normalized does not apply to an LV2 plug-in: its values are plain\n"},
      {{CORVEL_HOST_EXE, "screenshot", CORVEL_LV2_DIR, out, "--set", "Volume=3"},
       "corvel-host: unknown parameter \"Volume\" (parameters: \"Delay Length\", \"Feedback\", "
       "\"Invert Feedback\", \"Dry Mix\", \"Wet Mix\")\n"},
      {{CORVEL_HOST_EXE, "screenshot", "/nowhere/Gone.lv2", out},
       "corvel-host: no LV2 bundle at \"/nowhere/Gone.lv2\"\n"},
      {{"/usr/bin/env", "-u", "DISPLAY", CORVEL_HOST_EXE, "edit", CORVEL_LV2_DIR},
       "corvel-host: no X display (DISPLAY is not set); the editor needs one\n"},
  };
  for (const auto& c : cases) {
    const integration::processResult r = integration::runProcess(c.argv);
    EXPECT_EQ(r.exitStatus, 2);
    EXPECT_EQ(r.err, c.message);
    // All cases share this path, so a file left there by one would also fail those after it.
    EXPECT_EQ(access(out.c_str(), F_OK), -1) << "no file written";
  }
}

TEST(Lv2UiEdit, PrintsTheTouchesAndWritesOfADragUntilInterrupted) {
  REQUIRE_X_DISPLAY();
  xhost::Host x;
  xhost::Process p = xhost::Process::start({CORVEL_HOST_EXE, "edit", CORVEL_LV2_DIR});
  xcb_window_t w = 0;
  // The condition stores the window id as it polls; 0 means that no window has that title yet.
  ASSERT_TRUE(
      xhost::waitFor([&] { return (w = xhost::topLevelNamed(x, "Corvel - corvel-host")) != 0; }));
  // The window can exist before the editor is ready, so input waits for this line too.
  ASSERT_TRUE(xhost::waitFor([&] {
    p.wait(1ms);
    return p.out.find("editor open") != std::string::npos;
  }));
  // Finds where the window's corner lies on the root window, since its place is not set here and
  // pointer motion is given in root coordinates.
  xhost::reply<xcb_translate_coordinates_reply_t> pos(xcb_translate_coordinates_reply(
      x.conn(), xcb_translate_coordinates(x.conn(), w, x.root(), 0, 0), nullptr));
  ASSERT_TRUE(pos);
  // Up on the Feedback dial.
  x.motion(pos->dst_x + 220, pos->dst_y + 93);
  // The editor runs in another process, so the test cannot tick it as an embedding host would; the
  // pauses give it time to handle each step before the next.
  std::this_thread::sleep_for(50ms);
  x.button(1, true);
  std::this_thread::sleep_for(50ms);
  x.motion(pos->dst_x + 220, pos->dst_y + 53);
  std::this_thread::sleep_for(50ms);
  x.button(1, false);
  ASSERT_TRUE(xhost::waitFor([&] {
    p.wait(1ms);
    return p.out.find("touch \"Feedback\" off") != std::string::npos;
  })) << p.out;
  // One search string across the line break: the first write must directly follow the touch, with
  // nothing printed between them.
  EXPECT_NE(p.out.find("touch \"Feedback\" on\nwrite \"Feedback\" "), std::string::npos) << p.out;
  // An interrupt is the normal way to end edit: it must exit with 0 within five seconds and leave
  // no window behind.
  kill(p.pid(), SIGINT);
  EXPECT_EQ(p.wait(5s), 0);
  EXPECT_EQ(xhost::topLevelNamed(x, "Corvel - corvel-host"), 0u);
  xhost::resetFocus(x);
}

}  // namespace
