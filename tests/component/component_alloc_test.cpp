// The audio thread's promises, checked on the real delay processor linked
// into this binary: process allocates nothing in the steady state, and it
// never waits for the parameter registry's lock.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "framework/param/builder.h"
#include "framework/param/registry.h"
#include "tests/common/alloc_counter.h"
#include "tests/component/delay_instance.h"

namespace comptest {
namespace {

TEST(AudioThread, ProcessAllocatesNothingAfterTheFirstBlock) {
  running r;
  ASSERT_EQ(r.step(0), 0);
  alloctest::Scope steps;
  int failures = 0;
  for (int i = 1; i <= 1000; ++i) failures += r.step(i) != 0;
  const long made = steps.count();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(made, 0) << "allocations in 1000 process calls";

  // The counter itself sees allocations.
  alloctest::Scope probeScope;
  auto probe = std::make_unique<std::array<char, 64>>();
  EXPECT_EQ(probeScope.count(), 1);
}

TEST(AudioThread, ProcessDoesNotWaitForTheRegistryLock) {
  auto extra = param::New(77, "Extra").Build();  // built before the lock is taken
  running r;
  ASSERT_EQ(r.step(0), 0);

  // Registry::Add allocates while it holds its write lock; this thread stops
  // inside that allocation, so the lock stays held until it is released.
  std::thread writer([&] {
    alloctest::blockNextAllocationOnThisThread();
    EXPECT_FALSE(r.registry()->Add(extra.get()));
  });
  alloctest::waitUntilBlocked();
  auto done = std::async(std::launch::async, [&] {
    int failures = 0;
    for (int i = 1; i <= 21; ++i) failures += r.step(i) != 0;
    return failures;
  });
  // A process call that needed the lock would never finish.
  bool finished = done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  alloctest::releaseBlocked();
  writer.join();
  ASSERT_TRUE(finished) << "process blocked while the registry's write lock was held";
  EXPECT_EQ(done.get(), 0);
  EXPECT_EQ(r.registry()->GetNormalized(4).first, 0.75) << "the automation was applied";
}

}  // namespace
}  // namespace comptest
