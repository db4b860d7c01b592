// Runs a program with arguments (no shell) and collects its exit status and
// output; for driving corvel-host from tests.
#pragma once

#include <string>
#include <vector>

namespace integration {

struct processResult {
  int exitStatus = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

processResult runProcess(const std::vector<std::string>& argv);

}  // namespace integration
