// corvel-host info, run as a separate program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "run_process.h"

namespace {

integration::processResult info(const std::string& path) {
  return integration::runProcess({CORVEL_HOST_EXE, "info", path});
}

size_t lines(const std::string& text) {
  size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST(CorvelHostInfo, PrintsTheFactoryAndBothClasses) {
  integration::processResult r = info(CORVEL_BUNDLE_DIR);
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.err, "");
  for (const char* expected :
       {"Vendor: Orvane Labs", "URL:    https://orvanelabs.com", "Flags:  0x10 (Unicode)",
        "Classes: 2", "[0] Corvel\n", "[1] Corvel (Host Panel)\n",
        "Category:    Audio Module Class", "Class ID:    6013A048FF934877A5D2C82FA8E696CF",
        "Class ID:    B5A388FA8368458FBC39F6A5AA2F0202", "Cardinality: 2147483647 (many instances)",
        "Record:      PClassInfoW (IPluginFactory3)", "Sub-categories: Fx|Delay",
        "Vendor:      Orvane Labs", "Version:     1.0.0", "SDK version: Tarnic 1.0.0",
        "Class flags: 0x0 (none)"}) {
    EXPECT_NE(r.out.find(expected), std::string::npos) << expected << "\n" << r.out;
  }
  // The shared object itself is accepted as well.
  integration::processResult direct = info(CORVEL_BUNDLE_LIBRARY);
  EXPECT_EQ(direct.exitStatus, 0) << direct.err;
  EXPECT_EQ(direct.out, r.out);
}

TEST(CorvelHostInfo, BadModulesGiveOneErrorLineAndStatus2) {
  const std::string dir = FIXTURE_DIR;
  mkdir((dir + "/Empty.vst3").c_str(), 0755);
  { std::ofstream(dir + "/not-elf.so") << "just text\n"; }

  const struct {
    const char* what;
    std::string path;
    const char* mentions;
  } cases[] = {
      {"missing path", dir + "/nothing-here.vst3", "no such file"},
      {"bundle without library", dir + "/Empty.vst3", "Contents/x86_64-linux/Empty.so"},
      {"not a shared object", dir + "/not-elf.so", "cannot load library"},
      {"no entry points", FIXTURE_NO_ENTRY_POINTS, "missing entry point"},
      {"factory answers nothing", FIXTURE_NULL_FACTORY, "no plug-in factory"},
  };
  for (const auto& c : cases) {
    integration::processResult r = info(c.path);
    EXPECT_EQ(r.exitStatus, 2) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(r.err.rfind("corvel-host: ", 0), 0u) << c.what << ": " << r.err;
    EXPECT_EQ(lines(r.err), 1u) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.what << ": " << r.err;
  }
}

TEST(CorvelHost, UsageErrorsGiveStatus2) {
  const struct {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"no command", {}},
      {"unknown command", {"frobnicate"}},
      {"info without bundle", {"info"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {CORVEL_HOST_EXE};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    integration::processResult r = integration::runProcess(argv);
    EXPECT_EQ(r.exitStatus, 2) << c.what;
    EXPECT_NE(r.err, "") << c.what;
  }
}

}  // namespace
