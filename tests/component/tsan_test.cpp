// process on one thread while others set parameters, save and load the
// state, toggle bus activation and even set up again: run under
// ThreadSanitizer (label tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "host/memory_stream.h"
#include "tests/component/delay_instance.h"

namespace comptest {
namespace {

TEST(ComponentThreads, ProcessRunsBesideControllerStateAndBusCalls) {
  running r;
  ASSERT_EQ(r.step(0), 0);
  std::atomic<bool> stop{false};
  std::atomic<int> audioFailures{0};

  std::thread audio([&] {
    for (int i = 1; i <= 400; ++i) audioFailures += r.step(i) != 0;
    stop = true;
  });
  std::thread params([&] {
    for (int i = 0; !stop; ++i) {
      r.ctrl->vtbl->setParamNormalized(r.ctrl, static_cast<uint32_t>(i % 5), (i % 7) / 7.0);
    }
  });
  std::thread state([&] {
    while (!stop) {
      auto out = host::MemoryStream::create();
      EXPECT_EQ(r.comp->vtbl->getState(r.comp, out->stream()), 0);
      auto in = host::MemoryStream::create(out->data());
      EXPECT_EQ(r.comp->vtbl->setState(r.comp, in->stream()), 0);
    }
  });
  std::thread buses([&] {
    for (int i = 0; !stop; ++i) {
      r.comp->vtbl->activateBus(r.comp, vst3::kAudio, i % 2 ? vst3::kInput : vst3::kOutput, 0,
                                static_cast<vst3::TBool>(i % 3 != 0));
    }
  });
  // Hosts set up while inactive; a setup that overlaps process anyway must
  // not free the context the audio thread holds.
  std::thread setup([&] {
    while (!stop) {
      vst3::ProcessSetup s{vst3::kRealtime, vst3::kSample32, running::kBlock, 44100};
      EXPECT_EQ(r.audio->vtbl->setupProcessing(r.audio, &s), 0);
    }
  });
  audio.join();
  setup.join();
  params.join();
  state.join();
  buses.join();
  EXPECT_EQ(audioFailures.load(), 0);
}

// Two instances processing on their own audio threads while the main
// thread creates, initialises and releases others: every process call
// looks its handle up while the handle table grows, is rebuilt and frees
// the tables it replaced.
TEST(ComponentThreads, ProcessRunsWhileOtherInstancesComeAndGo) {
  running a, b;
  ASSERT_EQ(a.step(0), 0);
  ASSERT_EQ(b.step(0), 0);
  std::atomic<bool> stop{false};
  std::atomic<int> audioFailures{0}, blocks{0};
  auto audio = [&](running& r) {
    for (int i = 1; !stop; ++i) {
      audioFailures += r.step(i) != 0;
      ++blocks;
    }
  };
  std::thread audioA(audio, std::ref(a)), audioB(audio, std::ref(b));
  const auto& ids = registerTestClasses();
  std::vector<std::unique_ptr<instance>> live;
  auto create = [&](int i) {
    auto in = std::make_unique<instance>(i % 2 ? ids.plain : ids.events);
    EXPECT_EQ(in->comp->vtbl->initialize(in->comp, nullptr), 0);
    return in;
  };
  // Many at once, so the table grows past its first size (64) and shrinks
  // as they go, oldest first; then one at a time, so it fills with released
  // entries and is rebuilt.
  for (int i = 0; i < 80; ++i) live.push_back(create(i));
  while (!live.empty()) live.erase(live.begin());
  for (int i = 0; i < 70; ++i) create(i);
  while (blocks.load() < 50) std::this_thread::yield();
  stop = true;
  audioA.join();
  audioB.join();
  EXPECT_EQ(audioFailures.load(), 0);
}

}  // namespace
}  // namespace comptest
