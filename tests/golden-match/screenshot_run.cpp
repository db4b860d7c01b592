/*
 * Runs the screenshot command as a child process, loads the image it wrote and checks its exit
 * status and error output.
 */
#include "tests/golden-match/screenshot_run.h"

#include <unistd.h>

#include <regex>

#include "host/png/png.h"
#include "tests/integration/run_process.h"

namespace goldenmatch {

testing::AssertionResult takeScreenshot(const std::string& bundle,
                                        const std::vector<std::string>& options,
                                        pngio::RgbaImage& shot) {
  // The process id keeps test programs that run at the same time from sharing a file.
  const std::string out = testing::TempDir() + "/screenshot-" + std::to_string(getpid()) + ".png";
  std::vector<std::string> argv = {CORVEL_HOST_EXE, "screenshot", bundle, out};
  argv.insert(argv.end(), options.begin(), options.end());
  const integration::processResult r = integration::runProcess(argv);
  // Reads before the unlink and keeps the error for later, so the file is removed on every path
  // and a bad exit status is reported first.
  const support::Error err = r.exitStatus == 0 ? pngio::ReadFile(out, shot) : support::Error{};
  unlink(out.c_str());
  if (r.exitStatus != 0) {
    return testing::AssertionFailure()
           << "corvel-host screenshot exited with " << r.exitStatus << ": " << r.err;
  }
  // The whole error output has to match, for example "first frame after 12.3 ms", so an extra
  // warning line fails too.
  if (!std::regex_match(r.err, std::regex("first frame after [0-9]+\\.[0-9] ms\n"))) {
    return testing::AssertionFailure() << "corvel-host screenshot said: " << r.err;
  }
  if (err) return testing::AssertionFailure() << err.message();
  return testing::AssertionSuccess();
}

}  // namespace goldenmatch
