// What the built shared object shows the dynamic linker.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "elf_reader.h"
#include "tests/integration/bundles.h"

namespace {

class BundleExports : public testing::TestWithParam<integration::BundleCase> {};

TEST_P(BundleExports, OnlyTheThreeEntryPoints) {
  integration::dynamicInfo info;
  const std::string& library = GetParam().library;
  ASSERT_FALSE(integration::readDynamicInfo(library, &info)) << library;
  std::vector<std::string> symbols = info.definedSymbols;
  std::sort(symbols.begin(), symbols.end());
  EXPECT_EQ(symbols, (std::vector<std::string>{"GetPluginFactory", "ModuleEntry", "ModuleExit"}));
}

TEST_P(BundleExports, CarriesItsOwnCxxRuntime) {
  if (!CORVEL_STATIC_RUNTIME) GTEST_SKIP() << "sanitizer builds link the runtime dynamically";
  integration::dynamicInfo info;
  ASSERT_FALSE(integration::readDynamicInfo(GetParam().library, &info));
  for (const std::string& lib : info.needed) {
    EXPECT_EQ(lib.find("libstdc++"), std::string::npos) << lib;
    EXPECT_EQ(lib.find("libgcc_s"), std::string::npos) << lib;
  }
  EXPECT_FALSE(info.needed.empty()) << "expected at least libc";
}

// Hosts load plug-ins on machines that have only the base system and a
// display server: glibc, libxcb and libfreetype are all a bundle may need.
TEST_P(BundleExports, NeedsOnlyGlibcXcbAndFreeType) {
  if (!CORVEL_STATIC_RUNTIME) GTEST_SKIP() << "sanitizer builds link their runtimes dynamically";
  integration::dynamicInfo info;
  ASSERT_FALSE(integration::readDynamicInfo(GetParam().library, &info));
  const std::vector<std::string> allowed = {"libc.so.6", "libm.so.6", "ld-linux-x86-64.so.2",
                                            "libxcb.so.1", "libfreetype.so.6"};
  for (const std::string& lib : info.needed) {
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), lib), allowed.end()) << lib;
  }
  // Both bundles have editors.
  for (const char* lib : {"libxcb.so.1", "libfreetype.so.6"}) {
    EXPECT_NE(std::find(info.needed.begin(), info.needed.end(), lib), info.needed.end()) << lib;
  }
}

// The editor stack is linked only by a plug-in that shows an editor: one
// without needs neither libxcb nor libfreetype, and exports the same three.
TEST(NoEditorBundle, NeedsNeitherXcbNorFreeType) {
  integration::dynamicInfo info;
  ASSERT_FALSE(integration::readDynamicInfo(FIXTURE_NO_EDITOR, &info));
  for (const std::string& lib : info.needed) {
    EXPECT_EQ(lib.find("libxcb"), std::string::npos) << lib;
    EXPECT_EQ(lib.find("libfreetype"), std::string::npos) << lib;
  }
  std::vector<std::string> symbols = info.definedSymbols;
  std::sort(symbols.begin(), symbols.end());
  EXPECT_EQ(symbols, (std::vector<std::string>{"GetPluginFactory", "ModuleEntry", "ModuleExit"}));
}

// The LV2 binaries: lv2_descriptor, and lv2ui_descriptor once a UI is
// linked, are all they show; the same runtime and library rules as the
// VST3 binaries.
class Lv2Exports : public testing::TestWithParam<const char*> {};

TEST_P(Lv2Exports, OnlyTheDescriptorFunctionsAndTheBaseLibraries) {
  integration::dynamicInfo info;
  ASSERT_FALSE(integration::readDynamicInfo(GetParam(), &info)) << GetParam();
  std::vector<std::string> symbols = info.definedSymbols;
  std::sort(symbols.begin(), symbols.end());
  EXPECT_TRUE(symbols == std::vector<std::string>{"lv2_descriptor"} ||
              symbols == (std::vector<std::string>{"lv2_descriptor", "lv2ui_descriptor"}))
      << testing::PrintToString(symbols);
  if (!CORVEL_STATIC_RUNTIME) GTEST_SKIP() << "sanitizer builds link their runtimes dynamically";
  const std::vector<std::string> allowed = {"libc.so.6", "libm.so.6", "ld-linux-x86-64.so.2",
                                            "libxcb.so.1", "libfreetype.so.6"};
  EXPECT_FALSE(info.needed.empty()) << "expected at least libc";
  for (const std::string& lib : info.needed) {
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), lib), allowed.end()) << lib;
  }
}

INSTANTIATE_TEST_SUITE_P(Binaries, Lv2Exports,
                         testing::Values(CORVEL_LV2_LIBRARY, EXAMPLE_GAIN_LV2_LIBRARY));

INSTANTIATE_TEST_SUITE_P(Bundles, BundleExports, testing::ValuesIn(integration::bundleCases()),
                         integration::BundleName());

}  // namespace
