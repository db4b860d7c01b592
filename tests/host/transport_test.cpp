/*
 * Runs a transport through a number of equal blocks for each table row and checks the positions,
 * flags and time signature left in its process context.
 */
#include <gtest/gtest.h>

#include "host/transport.h"

namespace host {
namespace {

TEST(Transport, AdvancesPerBlockWhilePlaying) {
  // bar is the start of the current bar in quarter notes. Ten blocks of 12000 make 120000 samples,
  // or 120000 / 24000 = 5 quarters; a 4/4 bar lasts four, so the current one began at 4.0. A 6/8
  // bar lasts 6 * 4 / 8 = 3 quarters, so at 7.0 it began at 6.0.
  struct Case {
    const char* what;
    int32_t num, den;
    bool playing;
    int32_t blocks, block;
    // The two counts differ only when stopped: continuous still grows by 4 * 512 = 2048 while
    // project stays at 0.
    int64_t project, continuous;
    double quarters, bar;
  } cases[] = {
      // 120 BPM at 48 kHz: 24000 samples per quarter note.
      {"4/4 one quarter", 4, 4, true, 3, 8000, 24000, 24000, 1.0, 0.0},
      {"4/4 into bar two", 4, 4, true, 10, 12000, 120000, 120000, 5.0, 4.0},
      {"3/4 into bar two", 3, 4, true, 8, 12000, 96000, 96000, 4.0, 3.0},
      {"6/8 bars of three quarters", 6, 8, true, 7, 24000, 168000, 168000, 7.0, 6.0},
      {"stopped", 4, 4, false, 4, 512, 0, 2048, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    Transport t;
    t.setSampleRate(48000);
    t.setTempo(120);
    t.setTimeSignature(c.num, c.den);
    t.setPlaying(c.playing);
    for (int32_t i = 0; i < c.blocks; ++i) t.advance(c.block);
    const vst3::ProcessContext* ctx = t.context();
    EXPECT_EQ(ctx->projectTimeSamples, c.project) << c.what;
    EXPECT_EQ(ctx->continousTimeSamples, c.continuous) << c.what;
    EXPECT_DOUBLE_EQ(ctx->projectTimeMusic, c.quarters) << c.what;
    EXPECT_DOUBLE_EQ(ctx->barPositionMusic, c.bar) << c.what;
    EXPECT_EQ((ctx->state & vst3::ProcessContext::kPlaying) != 0, c.playing) << c.what;
    EXPECT_NE(ctx->state & vst3::ProcessContext::kTempoValid, 0u) << c.what;
    EXPECT_EQ(ctx->timeSigNumerator, c.num) << c.what;
    EXPECT_DOUBLE_EQ(ctx->sampleRate, 48000) << c.what;
  }
}

}  // namespace
}  // namespace host
