#include "xvfb.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace xhost {

PrivateXvfb::PrivateXvfb() {
  // Xvfb picks a free display itself and writes its number to standard
  // output; -noreset keeps it from restarting when its last client leaves.
  server_ = Process::start(
      {"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "640x480x24"}, "",
      true);
  if (server_.pid() <= 0) return;
  std::string number;
  waitFor(
      [&] {
        server_.wait(std::chrono::milliseconds(1));
        if (server_.out.find('\n') == std::string::npos) return false;
        number = server_.out.substr(0, server_.out.find('\n'));
        return true;
      },
      std::chrono::milliseconds(10000));
  if (!number.empty()) display_ = ":" + number;
}

DisplayScope::DisplayScope(const std::string& display) {
  if (const char* d = std::getenv("DISPLAY")) {
    old_ = d;
    had_ = true;
  }
  setenv("DISPLAY", display.c_str(), 1);
}

DisplayScope::~DisplayScope() {
  if (had_) {
    setenv("DISPLAY", old_.c_str(), 1);
  } else {
    unsetenv("DISPLAY");
  }
}

}  // namespace xhost
