// The kernels from several threads at once: the first call selects the set
// while others already call, and forcing a level while others draw changes
// no byte they write.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "quill/simd/implementation.h"
#include "quill/simd/rgba_kernels.h"

namespace quill {
namespace {

TEST(SimdDispatchThreads, FirstUseAndForcingRaceWithKernelCalls) {
  constexpr int kThreads = 4, kRounds = 2000;
  std::atomic<bool> go{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      std::vector<std::uint8_t> row(4 * 37);
      const std::uint8_t covers[37] = {0, 255, 128, 255, 255, 7, 255, 255, 255, 255, 255, 255, 1};
      while (!go.load(std::memory_order_acquire)) {
      }
      for (int i = 0; i < kRounds; ++i) {
        FillRGBA(row, 10, 20, 30, 255, 37);
        BlendSolidHspanRGBA(row, covers, 200, 100, 50, 255, false);
        // Pixel 1 at full cover, pixel 2 at half, pixel 0 untouched.
        if (row[4] != 200 || row[8] != 105 || row[0] != 10) wrong.fetch_add(1);
      }
    });
  }
  std::thread forcer([&] {
    while (!go.load(std::memory_order_acquire)) {
    }
    for (int i = 0; i < kRounds; ++i) {
      ForceSimdLevel(static_cast<SimdLevel>(i % 4));
    }
    ResetSimdLevel();
  });
  go.store(true, std::memory_order_release);
  for (auto& th : threads) th.join();
  forcer.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(ActiveSimdLevel(), DetectedSimdLevel());
}

}  // namespace
}  // namespace quill
