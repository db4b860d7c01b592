// A host that unloads a module after it copied text: the serving thread is
// stopped and joined before the module's code goes away.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <fstream>
#include <map>

#include "x_host.h"

namespace {

using xhost::Host;

std::vector<std::string> servingIDs(const std::map<std::string, std::string>& ts) {
  std::vector<std::string> ids;
  for (auto& [id, name] : ts)
    if (name == "native-clip") ids.push_back(id);
  return ids;
}

bool mapped(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find(path) != std::string::npos) return true;
  return false;
}

TEST(Unload, UnloadingAfterACopyStopsTheServingThreadAndLeavesNoneBehind) {
  REQUIRE_X_DISPLAY();
  Host host;
  const xcb_window_t parent = host.makeParent(20, 20);

  void* module = dlopen(NATIVE_CLIP_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(module) << dlerror();
  using copyFn = int (*)(uint32_t, const char*);
  auto copy = reinterpret_cast<copyFn>(dlsym(module, "native_test_copy"));
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy(parent, "from the module"), 0);
  // Its window is closed; the module's owner keeps serving.
  EXPECT_EQ(xhost::run({"xclip", "-o", "-selection", "clipboard"}).value_or(""), "from the module");
  const auto during = xhost::threads();
  ASSERT_EQ(servingIDs(during).size(), 1u);

  ASSERT_EQ(dlclose(module), 0);
  EXPECT_FALSE(mapped(NATIVE_CLIP_MODULE)) << "the module stayed loaded";
  // Every thread left was there before the unload, and the serving one is
  // gone. (Sanitizer runtimes start threads of their own at any time.)
  const auto after = xhost::threads();
  for (auto& [id, name] : after) EXPECT_TRUE(during.count(id)) << "new thread " << name;
  EXPECT_FALSE(after.count(servingIDs(during)[0])) << "the serving thread outlived the module";
  // Requests for the selection now find no owner, and nothing crashes.
  EXPECT_EQ(xhost::run({"xclip", "-o", "-selection", "clipboard"}).value_or("<hung>"), "");
  // The module's fork handlers went with it: forking runs none of its code.
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
}

}  // namespace
