// What the built shared object shows the dynamic linker.
#include <gtest/gtest.h>

#include <algorithm>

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

INSTANTIATE_TEST_SUITE_P(Bundles, BundleExports, testing::ValuesIn(integration::bundleCases()),
                         integration::BundleName());

}  // namespace
