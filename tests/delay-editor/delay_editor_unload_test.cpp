// A host that copies text in the editor and then unloads the bundle
// (ModuleExit, dlclose) while the clipboard's serving thread runs: the
// bundle stops that thread on its way out, nothing crashes, and no thread
// of the bundle's is left.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/delay-editor/input_fixture.h"

namespace delaytest {
namespace {

bool mapped(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find(path) != std::string::npos) return true;
  }
  return false;
}

TEST_F(EditorInput, UnloadingTheBundleAfterACopyStopsItsServingThread) {
  click(100, 131);
  key('c', false, true);
  EXPECT_EQ(xhost::run({"xclip", "-o", "-selection", "clipboard"}).value_or(""), "441");
  session->Close();
  session.reset();
  const std::string library = h.module->libraryPath();
  h.driver->stop();
  h.driver.reset();
  const auto during = xhost::threads();
  ASSERT_EQ(xhost::servingThreads(), 1);

  h.module.reset();  // releases the factory, ModuleExit, dlclose
  const auto after = xhost::threads();
  for (auto& [id, name] : after) EXPECT_TRUE(during.count(id)) << "new thread " << name;
  EXPECT_EQ(xhost::servingThreads(), 0);
  // With a static C++ runtime nothing else holds the bundle in memory.
  if (CORVEL_STATIC_RUNTIME) {
    EXPECT_FALSE(mapped(library)) << "the bundle stayed loaded";
  }
  // The selection has no owner any more, and asking for it harms nobody.
  EXPECT_EQ(xhost::run({"xclip", "-o", "-selection", "clipboard"}).value_or("<hung>"), "");
}

}  // namespace
}  // namespace delaytest
