// The host's audio thread: edits posted from another thread reach the
// processor as changes at offset 0 of the next block, automation adds its
// own, the ring refuses what does not fit, and Stop joins.
#include "host/audio_thread.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

#include "tests/host/fake_plugin.h"

namespace {

using namespace std::chrono_literals;

struct seenPoint {
  vst3::ParamID id = 0;
  int32_t offset = -1;
  double value = 0;
};

// What the first blocks held when the hook saw them (after the posted
// edits went in); written on the audio thread, read after Stop.
struct blockLog {
  std::array<std::array<seenPoint, 8>, 4> blocks{};
  std::array<int32_t, 4> counts{};
};

host::Driver::Config config() {
  host::Driver::Config c;
  c.maxBlock = 32;
  return c;
}

TEST(AudioThread, PostedEditsAndAutomationReachTheNextBlock) {
  fake::resetRecord();
  host::Driver d(fake::factory());
  ASSERT_FALSE(d.start(fake::kSingle, config()));
  blockLog log;
  host::AudioThread audio(d, {32, 200us}, [&](host::ParameterChanges& changes, uint64_t block) {
    if (block == 1) changes.add(9, 5, 0.75);
    if (block >= log.blocks.size()) return;
    int32_t n = 0;
    for (int32_t q = 0; q < changes.queueCount(); ++q) {
      host::ParamValueQueue* queue = changes.queueAt(q);
      for (int32_t i = 0; i < queue->pointCount() && n < 8; ++i) {
        int32_t offset = 0;
        double value = 0;
        queue->queue()->vtbl->getPoint(queue->queue(), i, &offset, &value);
        log.blocks[block][static_cast<size_t>(n++)] = {queue->id(), offset, value};
      }
    }
    log.counts[block] = n;
  });
  ASSERT_TRUE(audio.Post(7, 0.25));
  ASSERT_TRUE(audio.Post(3, 0.5));
  audio.Start();
  ASSERT_TRUE([&] {
    for (int i = 0; i < 2000 && audio.blocks() < 4; ++i) std::this_thread::sleep_for(1ms);
    return audio.blocks() >= 4;
  }());
  audio.Stop();
  const uint64_t stopped = audio.blocks();
  std::this_thread::sleep_for(5ms);
  EXPECT_EQ(audio.blocks(), stopped) << "still processing after Stop";
  EXPECT_EQ(audio.failures(), 0u);

  ASSERT_EQ(log.counts[0], 2);
  EXPECT_EQ(log.blocks[0][0].id, 7u);
  EXPECT_EQ(log.blocks[0][0].offset, 0);
  EXPECT_EQ(log.blocks[0][0].value, 0.25);
  EXPECT_EQ(log.blocks[0][1].id, 3u);
  EXPECT_EQ(log.blocks[0][1].value, 0.5);
  ASSERT_EQ(log.counts[1], 1);
  EXPECT_EQ(log.blocks[1][0].id, 9u);
  EXPECT_EQ(log.blocks[1][0].offset, 5);
  EXPECT_EQ(log.counts[2], 0) << "each change goes in one block only";
  d.stop();
}

TEST(AudioThread, AFullRingRefusesInsteadOfWaiting) {
  host::Driver d(fake::factory());
  ASSERT_FALSE(d.start(fake::kSingle, config()));
  host::AudioThread audio(d, {32, 200us});
  int accepted = 0;
  while (audio.Post(1, 0.5) && accepted < 1000) ++accepted;
  EXPECT_EQ(accepted, 256);
  audio.Start();
  for (int i = 0; i < 2000 && audio.blocks() < 1; ++i) std::this_thread::sleep_for(1ms);
  audio.Stop();
  EXPECT_TRUE(audio.Post(1, 0.5)) << "the audio thread took the ring's changes";
  d.stop();
}

}  // namespace
