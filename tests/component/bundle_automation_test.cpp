// Dense automation through the bundle: a block with more points than the
// change array holds still applies every parameter's last value, and
// program changes, at their frames. Each render is compared bit for bit with
// the same automation sent in blocks small enough that nothing is merged.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/component/bundle_fixture.h"

namespace comptest {
namespace {

constexpr uint32_t kDelayLength = 0, kFeedback = 1, kWetMix = 4, kProgram = 5;

struct point {
  uint32_t id;
  int32_t frame;  // from the start of the render
  double value;
};

class DenseAutomation : public DelayBundle {
 protected:
  // Both output channels of `total` frames of noise sent in blocks of
  // `block`, each block carrying the points that fall into it; the queues
  // are made in the order the ids first appear in `points`.
  std::vector<float> render(int32_t maxBlock, int32_t block, int32_t total,
                            const std::vector<point>& points) {
    auto d = make();
    d->start(maxBlock);
    std::vector<float> in[2], out[2];
    uint32_t noise = 12345;
    for (int32_t f = 0; f < total; ++f) {
      for (auto& ch : in) {
        noise = noise * 1664525u + 1013904223u;
        ch.push_back(static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) - 0.5f);
      }
    }
    for (int32_t start = 0; start < total; start += block) {
      stereoBlock b(block);
      for (int c = 0; c < 2; ++c) {
        std::copy(in[c].begin() + start, in[c].begin() + start + block, b.in[c].begin());
      }
      fakeChanges changes;
      for (const point& p : points) {
        if (p.frame >= start && p.frame < start + block)
          changes.add(p.id, p.frame - start, p.value);
      }
      EXPECT_EQ(d->process(b, block, changes.get()), 0);
      for (int c = 0; c < 2; ++c) out[c].insert(out[c].end(), b.out[c].begin(), b.out[c].end());
    }
    last_ = {d->ctrl->vtbl->getParamNormalized(d->ctrl, kWetMix),
             d->ctrl->vtbl->getParamNormalized(d->ctrl, kProgram)};
    out[0].insert(out[0].end(), out[1].begin(), out[1].end());
    return out[0];
  }

  // Wet mix and the program selector after the last render.
  std::pair<double, double> last_;
};

// Index of the first sample whose bits differ, or -1.
int64_t firstDifference(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i])) {
      return static_cast<int64_t>(i);
    }
  }
  return -1;
}

// Lost before: a full array dropped every point of a parameter not yet in
// it, so Wet Mix stayed at 100 % for good and the host was told ok.
TEST_F(DenseAutomation, WetMixAfterAFullBlockOfFeedbackPointsIsApplied) {
  std::vector<point> points;
  points.push_back({kDelayLength, 0, 20 / 44100.0});
  for (int32_t f = 1; f < 128; ++f) points.push_back({kFeedback, f, 0.9 * f / 127.0});
  points.push_back({kWetMix, 64, 0.25});
  const std::vector<float> dense = render(128, 128, 512, points);
  EXPECT_EQ(last_.first, 0.25);
  const std::vector<float> split = render(128, 16, 512, points);
  EXPECT_EQ(firstDifference(dense, split), -1);
}

// Two parameters on every frame of a 4096-frame block and a program change:
// the second parameter's points are merged into its last one, and nothing
// else of the block is lost. The split render sends that merged form.
TEST_F(DenseAutomation, TwoParametersOnEveryFrameKeepTheirLastValuesAndTheProgramChange) {
  constexpr int32_t kBlock = 4096;
  std::vector<point> dense, merged;
  for (int32_t f = 0; f < kBlock; ++f) {
    dense.push_back({kFeedback, f, 0.5 + 0.4 * std::sin(f * 0.01)});
  }
  merged = dense;
  for (int32_t f = 0; f < kBlock; ++f) {
    dense.push_back({kWetMix, f, 0.5 + 0.5 * std::cos(f * 0.003)});
  }
  merged.push_back(dense.back());
  for (auto* list : {&dense, &merged}) list->push_back({kProgram, 2000, 0.5});

  const std::vector<float> big = render(kBlock, kBlock, 2 * kBlock, dense);
  EXPECT_EQ(last_.first, dense[2 * kBlock - 1].value);
  EXPECT_EQ(last_.second, 0.5) << "the program change arrived";
  const std::vector<float> split = render(kBlock, 256, 2 * kBlock, merged);
  EXPECT_EQ(firstDifference(big, split), -1);
}

}  // namespace
}  // namespace comptest
