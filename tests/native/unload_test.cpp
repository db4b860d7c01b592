// A host that unloads a module after it copied text: the serving thread is
// stopped and joined before the module's code goes away.
#include <dirent.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>

#include "x_host.h"

namespace {

using xhost::Host;

std::vector<std::string> threadNames() {
  std::vector<std::string> names;
  DIR* d = opendir("/proc/self/task");
  while (dirent* e = d ? readdir(d) : nullptr) {
    if (e->d_name[0] == '.') continue;
    std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
    std::string name;
    std::getline(comm, name);
    names.push_back(name);
  }
  if (d) closedir(d);
  return names;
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
  const size_t before = threadNames().size();

  void* module = dlopen(NATIVE_CLIP_MODULE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(module) << dlerror();
  using copyFn = int (*)(uint32_t, const char*);
  auto copy = reinterpret_cast<copyFn>(dlsym(module, "native_test_copy"));
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy(parent, "from the module"), 0);
  // Its window is closed; the module's owner keeps serving.
  EXPECT_EQ(xhost::run({"xclip", "-o", "-selection", "clipboard"}).value_or(""), "from the module");
  const auto during = threadNames();
  EXPECT_EQ(during.size(), before + 1);
  EXPECT_EQ(std::count(during.begin(), during.end(), "native-clip"), 1);

  ASSERT_EQ(dlclose(module), 0);
  EXPECT_FALSE(mapped(NATIVE_CLIP_MODULE)) << "the module stayed loaded";
  const auto after = threadNames();
  EXPECT_EQ(after.size(), before);
  EXPECT_EQ(std::count(after.begin(), after.end(), "native-clip"), 0);
  // Requests for the selection now find no owner, and nothing crashes.
  EXPECT_EQ(xhost::run({"xclip", "-o", "-selection", "clipboard"}).value_or("<hung>"), "");
}

}  // namespace
