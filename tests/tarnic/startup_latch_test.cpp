// The start-up latch: bounded waits only, one line at most.
#include "tarnic/instances/startup_latch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// One test: the latch is process-wide and only ever moves forward.
TEST(StartupLatch, WaitsOnlyForARegistrationThatRunsAndNeverForever) {
  // Registration expected but never begun (a host calling in during
  // loading): the wait ends at its limit with one line.
  testing::internal::CaptureStderr();
  auto start = Clock::now();
  tarnic::waitForStartup(milliseconds(30), true);
  EXPECT_GE(Clock::now() - start, milliseconds(30));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "tarnic: start-up still unfinished; answering without it\n");

  // Running on another thread: the wait ends when it finishes, well before
  // the limit, and says nothing.
  tarnic::beginStartup();
  std::thread loader([] {
    std::this_thread::sleep_for(milliseconds(20));
    tarnic::finishStartup();
  });
  testing::internal::CaptureStderr();
  start = Clock::now();
  tarnic::waitForStartup(milliseconds(60000), true);
  EXPECT_LT(Clock::now() - start, milliseconds(30000));
  loader.join();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // Finished: at once, whatever else is asked.
  testing::internal::CaptureStderr();
  start = Clock::now();
  tarnic::waitForStartup(milliseconds(60000), true);
  tarnic::waitForStartup(milliseconds(60000), false);
  tarnic::waitForStartup();
  EXPECT_LT(Clock::now() - start, milliseconds(1000));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
