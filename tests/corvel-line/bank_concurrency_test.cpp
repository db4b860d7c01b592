// Program changes on one thread while another replaces and saves the bank:
// no torn words, no freed bank touched. Meant for the TSan build.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/io.h"
#include "tests/corvel-line/harness.h"

namespace corvelline::testing {
namespace {

TEST(BankConcurrency, ProgramChangesRaceWithStateLoadsAndSaves) {
  Harness h;
  std::vector<uint8_t> block;
  {
    support::BytesWriter w;
    ASSERT_FALSE(h.proc().SaveCustomState(w));
    block = w.bytes();
  }
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    for (int i = 0; !stop.load(); ++i) h.proc().ApplyFactoryProgram(i % 3);
  });
  for (int i = 0; i < 2000; ++i) {
    support::BytesReader r(block);
    ASSERT_FALSE(h.proc().LoadCustomState(r));
    support::BytesWriter w;
    ASSERT_FALSE(h.proc().SaveCustomState(w));
    ASSERT_EQ(w.bytes().size(), 124u);
  }
  stop.store(true);
  audio.join();
}

}  // namespace
}  // namespace corvelline::testing
