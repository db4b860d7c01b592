// Every output channel a host hands in holds the effect's output or silence
// after a successful process call, never what the buffer held before: hosts
// rotate and pool their buffers, so stale contents are another block's or
// another track's audio.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/component/bundle_fixture.h"
#include "tests/corvel-line/reference_delay.h"

namespace comptest {
namespace {

constexpr int32_t kFrames = 64;
constexpr float kStale = 7.0f;

// One set of host buffers: a stereo input and two stereo output buses.
struct bufferSet {
  std::vector<float> in[2], out[2][2];
  float* inPtrs[2];
  float* outPtrs[2][2];
  vst3::AudioBusBuffers inBus{}, outBus[2]{};

  bufferSet() {
    for (int c = 0; c < 2; ++c) {
      in[c].assign(kFrames, 0.0f);
      for (auto& bus : out) bus[c].assign(kFrames, kStale);
    }
  }
  // Stereo in, stereo out, separate buffers.
  void reset() {
    for (int c = 0; c < 2; ++c) {
      inPtrs[c] = in[c].data();
      for (int b = 0; b < 2; ++b) {
        std::fill(out[b][c].begin(), out[b][c].end(), kStale);
        outPtrs[b][c] = out[b][c].data();
      }
    }
    inBus = {2, 0, {inPtrs}};
    for (int b = 0; b < 2; ++b) outBus[b] = {2, 0, {outPtrs[b]}};
  }
};

struct layoutCase {
  const char* name;
  int32_t outputBuses;
  std::function<void(bufferSet&)> shape;  // after reset(), before the input is written
  bool mainOut;                           // the first output bus reaches the effect
};

class ProcessOutputs : public DelayBundle {
 protected:
  void fillInput(bufferSet& set) {
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < kFrames; ++i) {
        set.in[c][i] = static_cast<float>(std::sin(0.05 * static_cast<double>(frame_ + i) + c));
      }
    }
    frame_ += kFrames;
  }

  corvelline::testing::ReferenceDelay ref_;
  int64_t frame_ = 0;
};

void expectSilence(const float* p, const std::string& what) {
  for (int i = 0; i < kFrames; ++i) {
    ASSERT_EQ(std::bit_cast<uint32_t>(p[i]), 0u) << what << " frame " << i;
  }
}

void expectEqual(const float* got, const float* want, const std::string& what) {
  for (int i = 0; i < kFrames; ++i) {
    ASSERT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(want[i]))
        << what << " frame " << i << ": got " << got[i] << " want " << want[i];
  }
}

TEST_F(ProcessOutputs, EveryChannelHoldsTheEffectOrSilence) {
  const layoutCase cases[] = {
      {"stereo", 1, [](bufferSet&) {}, true},
      {"in place", 1,
       [](bufferSet& s) {
         for (int c = 0; c < 2; ++c) s.outPtrs[0][c] = s.inPtrs[c];
       },
       true},
      {"a mono output bus", 1, [](bufferSet& s) { s.outBus[0].numChannels = 1; }, false},
      {"a mono output bus in place", 1,
       [](bufferSet& s) {
         s.outBus[0].numChannels = 1;
         s.outPtrs[0][0] = s.inPtrs[0];
       },
       false},
      {"a null right channel", 1, [](bufferSet& s) { s.outPtrs[0][1] = nullptr; }, false},
      {"an output bus the effect does not have", 2, [](bufferSet&) {}, true},
      // Silence for the bus the effect does not have must spare what the
      // effect wrote into the buffers it shares.
      {"an output bus the effect does not have, on the main buffers", 2,
       [](bufferSet& s) {
         for (int c = 0; c < 2; ++c) s.outPtrs[1][c] = s.outPtrs[0][c];
       },
       true},
      {"an output bus the effect does not have, one channel on the main right", 2,
       [](bufferSet& s) { s.outPtrs[1][0] = s.outPtrs[0][1]; }, true},
  };
  for (const layoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = make();
    d->start(kFrames);
    ref_ = {};
    frame_ = 0;
    // Some dry signal: with only the echo, the main output would be silent
    // until the delay's first echo, and silence written over it would pass.
    ASSERT_EQ(d->ctrl->vtbl->setParamNormalized(d->ctrl, 3, 0.5), 0);
    ref_.values[3] = 0.5;
    bufferSet sets[3];
    // Three rotating sets, then the plain layout: the effect's line must
    // have been fed with the untouched input all along.
    for (int block = 0; block < 7; ++block) {
      bufferSet& set = sets[block % 3];
      set.reset();
      const bool last = block == 6;
      if (!last) c.shape(set);
      fillInput(set);
      const std::vector<float> input[2] = {set.in[0], set.in[1]};
      vst3::ProcessData data{};
      data.numSamples = kFrames;
      data.numInputs = 1;
      data.inputs = &set.inBus;
      data.numOutputs = last ? 1 : c.outputBuses;
      data.outputs = set.outBus;
      ASSERT_EQ(d->process(data), 0);

      std::vector<float> model[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
      const bool mainOut = last || c.mainOut;
      ref_.process(input[0].data(), input[1].data(), mainOut ? model[0].data() : nullptr,
                   mainOut ? model[1].data() : nullptr, kFrames);
      for (int b = 0; b < data.numOutputs; ++b) {
        for (int ch = 0; ch < set.outBus[b].numChannels; ++ch) {
          const float* p = set.outPtrs[b][ch];
          if (p == nullptr) continue;
          const std::string what = "block " + std::to_string(block) + " bus " + std::to_string(b) +
                                   " channel " + std::to_string(ch);
          // The main channel this buffer is, if any.
          int mainCh = -1;
          for (int k = 0; k < set.outBus[0].numChannels; ++k) {
            if (set.outPtrs[0][k] == p) mainCh = k;
          }
          if (mainOut && mainCh >= 0) {
            expectEqual(p, model[mainCh].data(), what);
          } else {
            expectSilence(p, what);
          }
        }
      }
    }
  }
}

TEST_F(ProcessOutputs, SilenceWhileProcessingIsOffAndOnAnInactiveBus) {
  struct offCase {
    const char* name;
    bool inPlace;
  };
  for (const offCase& c : {offCase{"separate buffers", false}, offCase{"in place", true}}) {
    SCOPED_TRACE(c.name);
    auto d = make();
    d->start(kFrames, false);
    bufferSet set;
    auto call = [&] {
      set.reset();
      if (c.inPlace) {
        for (int ch = 0; ch < 2; ++ch) set.outPtrs[0][ch] = set.inPtrs[ch];
      }
      fillInput(set);
      vst3::ProcessData data{};
      data.numSamples = kFrames;
      data.numInputs = 1;
      data.inputs = &set.inBus;
      data.numOutputs = 1;
      data.outputs = set.outBus;
      return d->process(data);
    };
    ASSERT_EQ(call(), 0);
    for (int ch = 0; ch < 2; ++ch) expectSilence(set.outPtrs[0][ch], "before setProcessing(true)");

    ASSERT_EQ(d->audio->vtbl->setProcessing(d->audio, 1), 0);
    ASSERT_EQ(d->comp->vtbl->activateBus(d->comp, vst3::kAudio, vst3::kOutput, 0, 0), 0);
    ASSERT_EQ(call(), 0);
    for (int ch = 0; ch < 2; ++ch) expectSilence(set.outPtrs[0][ch], "inactive output bus");

    ASSERT_EQ(d->comp->vtbl->activateBus(d->comp, vst3::kAudio, vst3::kOutput, 0, 1), 0);
    ASSERT_EQ(d->audio->vtbl->setProcessing(d->audio, 0), 0);
    ASSERT_EQ(call(), 0);
    for (int ch = 0; ch < 2; ++ch) expectSilence(set.outPtrs[0][ch], "after setProcessing(false)");
  }
}

}  // namespace
}  // namespace comptest
