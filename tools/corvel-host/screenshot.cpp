// corvel-host screenshot BUNDLE OUT.png: the editor's first frame, read
// back from the X server, as a PNG file. Settings are applied before the
// editor opens, through the controller and the processor. On standard
// error: "first frame after N.N ms", from the attached call to the frame
// being on the server, in this fresh process (so with everything the
// editor does the first time).
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "host/png/png.h"
#include "host/run_loop.h"
#include "host/window/editor_session.h"
#include "support/format.h"
#include "tools/corvel-host/clap_commands.h"
#include "tools/corvel-host/cli_options.h"
#include "tools/corvel-host/commands.h"
#include "tools/corvel-host/editor_instance.h"
#include "tools/corvel-host/lv2_commands.h"
#include "tools/corvel-host/lv2ui_commands.h"
#include "tools/corvel-host/whole_files.h"

namespace host {

namespace {

using namespace std::chrono_literals;

constexpr const char* kUsage =
    "screenshot BUNDLE|LV2-BUNDLE|LV2-URI OUT.png [--class NAME|INDEX] [--scale S] [--set NAME=VALUE]... "
    "[--normalized]\n"
    "      writes the editor's first frame as a PNG and prints \"first frame after N.N ms\"\n"
    "      (from attached to the frame on the server); needs an X display";

support::Error screenshot(const ScreenshotOptions& opt) {
  if (isLv2Target(opt.bundle)) return lv2Screenshot(opt);
  // A server that goes away must fail the command, not kill it.
  signal(SIGPIPE, SIG_IGN);
  if (isClapPath(opt.bundle)) return clapScreenshot(opt);
  EditorInstance inst;
  if (auto err = openEditorInstance(opt.bundle, opt.classSelector, inst)) return err;
  if (auto err = applySettings(inst, opt.sets, opt.normalized)) return err;

  ObjectRef<RunLoop> loop = RunLoop::create();
  hostwin::SessionOptions so;
  so.scale = opt.scale;
  so.title = "corvel-host screenshot";
  so.managed = false;
  std::unique_ptr<hostwin::EditorSession> session;
  if (auto err = hostwin::EditorSession::Open(inst.driver->controller(), *loop, so, &session)) {
    return err;
  }
  if (!session->WaitFirstFrame(5s)) return support::errorf("no frame from the editor in 5 s");
  const double ms = std::chrono::duration<double, std::milli>(*session->firstFrameAfter()).count();
  pngio::RgbaImage image;
  if (auto err = session->window().Capture(image)) return err;
  session->Close();
  if (auto err = writeReplacing(opt.output, pngio::Encode(image))) return err;
  std::fprintf(stderr, "first frame after %.1f ms\n", ms);
  std::printf("%s: %d x %d\n", opt.output.c_str(), image.width, image.height);
  return {};
}

int runScreenshot(int argc, char** argv) {
  return runParsed(argc, argv, parseScreenshotOptions, screenshot);
}

const CommandRegistration registration{{"screenshot", kUsage, runScreenshot}};

}  // namespace

}  // namespace host
