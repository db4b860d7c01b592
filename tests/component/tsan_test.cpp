// process on one thread while others set parameters, save and load the
// state, toggle bus activation and even set up again: run under
// ThreadSanitizer (label tsan).
#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
}  // namespace comptest
