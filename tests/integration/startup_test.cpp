// Load-time registration as a host meets it: a module whose registration
// fails, or that has none, still loads, says so in one line and offers no
// classes; no entry point waits. A good bundle loads without a word.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <string>

#include "host/module.h"
#include "tests/integration/bundles.h"
#include "vst3/factory_interfaces.h"

namespace {

struct Loaded {
  support::Error err;
  std::unique_ptr<host::Module> module;
  std::string log;
};

Loaded loadCapturing(const std::string& path) {
  Loaded l;
  testing::internal::CaptureStderr();
  l.err = host::Module::Load(path, &l.module);
  // Every entry point again: none may wait or log a second time.
  if (l.module) {
    using GetFactoryFn = vst3::IPluginFactory* (*)();
    auto entry = reinterpret_cast<bool (*)(void*)>(l.module->symbol("ModuleEntry"));
    auto getFactory = reinterpret_cast<GetFactoryFn>(l.module->symbol("GetPluginFactory"));
    EXPECT_TRUE(entry(nullptr));
    vst3::IPluginFactory* f = getFactory();
    EXPECT_NE(f, nullptr);
    if (f) f->vtbl->release(f);
  }
  l.log = testing::internal::GetCapturedStderr();
  return l;
}

TEST(StartupFailure, ModuleLoadsLogsOneLineAndOffersNoClasses) {
  const struct {
    const char* what;
    const char* library;
    const char* line;
  } cases[] = {
      {"duplicate class ids", FIXTURE_BAD_REGISTRATION,
       "tarnic: register at load: Twins: register class 1: duplicate class ID for "
       "\"com.test.twin\"\n"},
      {"product cannot be built", FIXTURE_THROWING_REGISTRATION,
       "tarnic: register at load: no vendor data\n"},
      {"no registration at all", FIXTURE_MISSING_STARTUP,
       "tarnic: no product registered at load; the factory offers no classes\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Twice: a reload runs the start-up again and says so again.
    for (int round = 0; round < 2; ++round) {
      Loaded l = loadCapturing(c.library);
      ASSERT_FALSE(l.err) << l.err.message();
      EXPECT_EQ(l.log, c.line);
      EXPECT_TRUE(l.module->classes().empty());
      vst3::IPluginFactory* f = l.module->factory();
      EXPECT_EQ(f->vtbl->countClasses(f), 0);
      vst3::PClassInfo info{};
      EXPECT_EQ(f->vtbl->getClassInfo(f, 0, &info), 1);
    }
  }
}

TEST(StartupFailure, FailedRegistrationKeepsTheVendorItSet) {
  Loaded l = loadCapturing(FIXTURE_BAD_REGISTRATION);
  ASSERT_FALSE(l.err) << l.err.message();
  EXPECT_EQ(l.module->factoryInfo().vendor, "Fixture Vendor");
}

class Startup : public testing::TestWithParam<integration::BundleCase> {};

TEST_P(Startup, BundleLoadsWithoutAWord) {
  Loaded l = loadCapturing(GetParam().dir);
  ASSERT_FALSE(l.err) << l.err.message();
  EXPECT_EQ(l.log, "");
  EXPECT_EQ(l.module->classes().size(), GetParam().classes.size());
}

INSTANTIATE_TEST_SUITE_P(Bundles, Startup, testing::ValuesIn(integration::bundleCases()),
                         integration::BundleName());

}  // namespace
