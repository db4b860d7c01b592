// corvel-host info, run as a separate program.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "run_process.h"
#include "tests/integration/bundles.h"

namespace {

// The path is its own argument element, and the exit status and both output streams come back
// separately.
integration::processResult info(const std::string& path) {
  return integration::runProcess({CORVEL_HOST_EXE, "info", path});
}

// Counts newline characters, so an unfinished last line is not counted: "a\nb" gives 1.
size_t lines(const std::string& text) {
  size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

class CorvelHostInfoOf : public testing::TestWithParam<integration::BundleCase> {};

// Collects the expected lines first, then looks for each one in the output. Position is not
// checked, so a line that all classes share is satisfied by a single occurrence.
TEST_P(CorvelHostInfoOf, PrintsTheFactoryAndEveryClass) {
  const integration::BundleCase& b = GetParam();
  integration::processResult r = info(b.dir);
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // The padding belongs to the expected text: the factory's "Vendor: " has one space, while the
  // class record's vendor line added below has six.
  std::vector<std::string> expected = {"Vendor: " + b.vendor + "\n", "URL:    " + b.url + "\n",
                                       "Flags:  0x10 (Unicode)\n",
                                       "Classes: " + std::to_string(b.classes.size()) + "\n"};
  for (size_t i = 0; i < b.classes.size(); ++i) {
    const integration::ExpectedClass& c = b.classes[i];
    // For the first class of the first bundle this adds "[0] Corvel\n" and the two lines that go
    // with it.
    for (const std::string& line :
         {"[" + std::to_string(i) + "] " + c.name + "\n", "Class ID:    " + c.cidHex + "\n",
          "Sub-categories: " + c.subCategories + "\n"}) {
      expected.push_back(line);
    }
  }
  for (const char* line :
       {"Category:    Audio Module Class\n", "Cardinality: 2147483647 (many instances)\n",
        "Record:      PClassInfoW (IPluginFactory3)\n", "SDK version: Tarnic 1.0.0\n",
        "Class flags: 0x0 (none)\n"}) {
    expected.push_back(line);
  }
  expected.push_back("Vendor:      " + b.vendor + "\n");
  expected.push_back("Version:     " + b.version + "\n");
  for (const std::string& e : expected) {
    EXPECT_NE(r.out.find(e), std::string::npos) << e << "\n" << r.out;
  }
  // The shared object itself is accepted as well.
  integration::processResult direct = info(b.library);
  EXPECT_EQ(direct.exitStatus, 0) << direct.err;
  // The two runs are given different paths, so equal output also means the report does not depend
  // on how the module was named.
  EXPECT_EQ(direct.out, r.out);
}

INSTANTIATE_TEST_SUITE_P(Bundles, CorvelHostInfoOf, testing::ValuesIn(integration::bundleCases()),
                         integration::BundleName());

TEST(CorvelHostInfo, BadModulesGiveOneErrorLineAndStatus2) {
  const std::string dir = FIXTURE_DIR;
  // The result is ignored because a directory left by an earlier run serves equally well.
  mkdir((dir + "/Empty.vst3").c_str(), 0755);
  { std::ofstream(dir + "/not-elf.so") << "just text\n"; }

  // Each row breaks loading at a different stage; mentions is a fragment the error text must
  // contain.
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
    // rfind with position 0 can match only at the start, so this is a prefix test. With the
    // newline count below it pins the message to one line from the tool itself.
    EXPECT_EQ(r.err.rfind("corvel-host: ", 0), 0u) << c.what << ": " << r.err;
    EXPECT_EQ(lines(r.err), 1u) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.what << ": " << r.err;
  }
}

// Looser than the module failures: stderr must hold something, but its wording and number of lines
// are left open.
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
    // The program comes first, so the row with no arguments runs it alone.
    std::vector<std::string> argv = {CORVEL_HOST_EXE};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    integration::processResult r = integration::runProcess(argv);
    EXPECT_EQ(r.exitStatus, 2) << c.what;
    EXPECT_NE(r.err, "") << c.what;
  }
}

}  // namespace
