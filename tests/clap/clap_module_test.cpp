// The test host's .clap loader against test-only modules: what it reads from
// a sound module, and that a broken one is refused with the right error and
// with init and deinit paired as the entry rules ask.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/clap/clap_module.h"
#include "host/module.h"
#include "support/error.h"
#include "tests/clap/resident.h"

namespace {

TEST(ClapModule, ReadsTheEntryAndEveryDescriptor) {
  const std::string path = fakeClapPath("good");
  // Lives longer than the module in the block below, so the counters can still be read after m is
  // gone.
  ResidentFake resident(path);
  ASSERT_NE(resident.calls(), nullptr);
  const FakeClapCalls& calls = *resident.calls();
  {
    std::unique_ptr<host::ClapModule> m;
    ASSERT_FALSE(host::ClapModule::Load(path, &m)) << "the good module loads";
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(calls.init, 1);
    EXPECT_EQ(calls.deinit, 0);
    // The fake counts here each call made while its init has not succeeded or after its deinit has
    // run.
    EXPECT_EQ(calls.callsWhileDeinitialised, 0) << "nothing called before init";
    // init must be given the same absolute, normalised path that path() returns, whatever form
    // Load was called with.
    EXPECT_EQ(std::string(calls.initPath), m->path());
    EXPECT_EQ(m->path(), std::filesystem::absolute(path).lexically_normal().string());
    EXPECT_EQ(calls.factoryRequests, 1);
    EXPECT_EQ(calls.otherFactoryRequests, 0);

    ASSERT_EQ(m->descriptors().size(), 2u);
    const host::ClapDescriptor& d = m->descriptors()[0];
    // The fake fills in clap::VERSION, so these three numbers move with that constant.
    EXPECT_EQ(d.clapVersion.major, 1u);
    EXPECT_EQ(d.clapVersion.minor, 2u);
    EXPECT_EQ(d.clapVersion.revision, 10u);
    EXPECT_EQ(d.id, "org.example.fake-delay");
    EXPECT_EQ(d.name, "Fake Delay");
    EXPECT_EQ(d.vendor, "Example Vendor");
    EXPECT_EQ(d.url, "https://example.org");
    EXPECT_EQ(d.manualUrl, "");
    EXPECT_EQ(d.supportUrl, "") << "null reads as empty";
    EXPECT_EQ(d.version, "0.1.0");
    EXPECT_EQ(d.description, "A delay that is not there");
    // The order is the descriptor's own; the null that ends the list is not part of it.
    EXPECT_EQ(d.features, (std::vector<std::string>{"audio-effect", "delay", "stereo"}));

    const host::ClapDescriptor* panel = m->findDescriptor("org.example.fake-delay.panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name, "Fake Delay (Panel)");
    EXPECT_EQ(panel->vendor, "");
    EXPECT_EQ(panel->features, std::vector<std::string>{"audio-effect"});
    // This id is a prefix of both real ones, so a prefix match would find something.
    EXPECT_EQ(m->findDescriptor("org.example.fake"), nullptr) << "ids match whole";
    EXPECT_NE(m->factory(), nullptr);
  }
  EXPECT_EQ(calls.init, 1);
  EXPECT_EQ(calls.deinit, 1) << "one deinit, at destruction";
}

TEST(ClapModule, LoadsAgainAfterAnUnload) {
  const std::string path = fakeClapPath("good");
  ResidentFake resident(path);
  ASSERT_NE(resident.calls(), nullptr);
  for (int round = 1; round <= 2; ++round) {
    std::unique_ptr<host::ClapModule> m;
    ASSERT_FALSE(host::ClapModule::Load(path, &m)) << "round " << round;
    EXPECT_EQ(m->descriptors().size(), 2u);
  }
  // The counters add up over both rounds: each load calls init anew and each unload calls deinit.
  EXPECT_EQ(resident.calls()->init, 2);
  EXPECT_EQ(resident.calls()->deinit, 2);
  EXPECT_EQ(resident.calls()->callsWhileDeinitialised, 0);
}

// Every refusal leaves init and deinit paired: no deinit without a
// successful init, exactly one after it.
TEST(ClapModule, RefusesBrokenModules) {
  struct Case {
    const char* variant;
    const support::Error& (*sentinel)();
    // Counts calls to init, the failed one included, so init_fails has 1 here and no deinit.
    int inits;
    int deinits;
  };
  // Entry faults are found before init, giving 0 and 0: a version of 0.9.0, a null slot, no entry
  // at all. A missing factory or bad descriptor shows only after init, so one deinit has to
  // follow. unended_features lists 300 names without a null, so the reader needs a bound of its
  // own.
  const Case cases[] = {
      {"init_fails", host::ErrEntryInitFailed, 1, 0},
      {"old_version", host::ErrIncompatibleVersion, 0, 0},
      {"null_entry_slot", host::ErrMissingEntryPoint, 0, 0},
      {"no_entry", host::ErrMissingEntryPoint, 0, 0},
      {"no_factory", host::ErrNoFactory, 1, 1},
      {"empty_name", host::ErrBadDescriptor, 1, 1},
      {"duplicate_id", host::ErrBadDescriptor, 1, 1},
      {"null_descriptor", host::ErrBadDescriptor, 1, 1},
      {"old_descriptor", host::ErrIncompatibleVersion, 1, 1},
      {"unended_features", host::ErrBadDescriptor, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    const std::string path = fakeClapPath(c.variant);
    ResidentFake resident(path);
    ASSERT_NE(resident.calls(), nullptr);
    std::unique_ptr<host::ClapModule> m;
    support::Error err = host::ClapModule::Load(path, &m);
    ASSERT_TRUE(err);
    EXPECT_TRUE(support::is(err, c.sentinel())) << err.message();
    EXPECT_EQ(m, nullptr);
    EXPECT_EQ(resident.calls()->init, c.inits);
    EXPECT_EQ(resident.calls()->deinit, c.deinits);
    // In the init_fails case a stray deinit or factory request would count here, as the fake stays
    // uninitialised.
    EXPECT_EQ(resident.calls()->callsWhileDeinitialised, 0);
  }
}

TEST(ClapModule, RefusesWhatIsNotALoadableFile) {
  struct Case {
    std::string path;
    const support::Error& (*sentinel)();
  };
  // What names no file is refused as ErrNotBundle; a file that exists but cannot be opened as a
  // library gives ErrLoadFailed.
  const Case cases[] = {
      {"", host::ErrNotBundle},
      {fakeClapPath("missing"), host::ErrNotBundle},
      {FAKE_CLAP_DIR, host::ErrNotBundle},   // a folder, not a file
      {NOT_A_LIBRARY, host::ErrLoadFailed},  // a file, not a library
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::unique_ptr<host::ClapModule> m;
    support::Error err = host::ClapModule::Load(c.path, &m);
    ASSERT_TRUE(err);
    EXPECT_TRUE(support::is(err, c.sentinel())) << err.message();
    EXPECT_EQ(m, nullptr);
  }
}

}  // namespace
