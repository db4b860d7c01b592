// What the built shared object shows the dynamic linker.
#include <gtest/gtest.h>

#include <algorithm>

#include "elf_reader.h"

namespace {

TEST(BundleExports, OnlyTheThreeEntryPoints) {
  integration::dynamicInfo info;
  ASSERT_FALSE(integration::readDynamicInfo(CORVEL_BUNDLE_LIBRARY, &info)) << CORVEL_BUNDLE_LIBRARY;
  std::vector<std::string> symbols = info.definedSymbols;
  std::sort(symbols.begin(), symbols.end());
  EXPECT_EQ(symbols, (std::vector<std::string>{"GetPluginFactory", "ModuleEntry", "ModuleExit"}));
}

TEST(BundleExports, CarriesItsOwnCxxRuntime) {
  if (!CORVEL_STATIC_RUNTIME) GTEST_SKIP() << "sanitizer builds link the runtime dynamically";
  integration::dynamicInfo info;
  ASSERT_FALSE(integration::readDynamicInfo(CORVEL_BUNDLE_LIBRARY, &info));
  for (const std::string& lib : info.needed) {
    EXPECT_EQ(lib.find("libstdc++"), std::string::npos) << lib;
    EXPECT_EQ(lib.find("libgcc_s"), std::string::npos) << lib;
  }
  EXPECT_FALSE(info.needed.empty()) << "expected at least libc";
}

}  // namespace
