// Many instances of the delay through its LV2 layer at once, as hosts run
// them: the descriptors asked for first from several threads together,
// then instances made, run on their own threads with their controls moving
// and their state saved, and released, over and over.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "host/lv2/lv2_world.h"
#include "lv2/core/lv2.h"
#include "lv2/state/state.h"

extern "C" const LV2_Descriptor* lv2_descriptor(uint32_t index);

namespace {

TEST(Lv2Threads, InstancesOnSeveralThreadsAtOnce) {
  constexpr int kThreads = 6, kRounds = 20;
  host::Lv2UridMap urids;  // locks: the host's map may be called from any thread
  const LV2_Feature mapFeature{LV2_URID__map, urids.mapFeature()};
  const LV2_Feature* features[] = {&mapFeature, nullptr};
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        const LV2_Descriptor* d = lv2_descriptor(static_cast<uint32_t>((t + round) % 2));
        if (d == nullptr) {
          ++failures;
          return;
        }
        LV2_Handle h = d->instantiate(d, 48000, "/", features);
        if (h == nullptr) {
          ++failures;
          return;
        }
        std::vector<float> in(256), out(256);
        for (size_t i = 0; i < in.size(); ++i) in[i] = std::sin(0.05f * static_cast<float>(i));
        float controls[5] = {441, 50, 0, 100, 100}, latency = 0;
        d->connect_port(h, 0, in.data());
        d->connect_port(h, 1, in.data());
        d->connect_port(h, 2, out.data());
        d->connect_port(h, 3, in.data());  // in place
        for (uint32_t p = 0; p < 5; ++p) d->connect_port(h, 4 + p, &controls[p]);
        d->connect_port(h, 9, &latency);
        d->activate(h);
        for (int block = 0; block < 16; ++block) {
          controls[0] = static_cast<float>(100 + block);
          d->run(h, 256);
        }
        d->deactivate(h);
        const auto* state =
            static_cast<const LV2_State_Interface*>(d->extension_data(LV2_STATE__interface));
        size_t saved = 0;
        auto store = [](LV2_State_Handle s, uint32_t, const void*, size_t n, uint32_t, uint32_t) {
          *static_cast<size_t*>(s) = n;
          return LV2_STATE_SUCCESS;
        };
        if (state->save(h, store, &saved, 0, features) != LV2_STATE_SUCCESS || saved == 0) {
          ++failures;
        }
        d->cleanup(h);
      }
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
