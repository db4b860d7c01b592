// A plain, frame-by-frame model of the delay written straight from its
// definition, independent of the product code: lines of doubles, one frame
// at a time, both channels inside the frame loop. The product must match it
// bit for bit.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace corvelline::testing {

class ReferenceDelay {
 public:
  // Normalised values of the five parameters, defaults to start with.
  std::array<double, 5> values = {0.01, 0, 0, 0, 1};

  ReferenceDelay() {
    for (auto& line : lines_) line.assign(442, 0.0);
  }

  static double single(double v) { return static_cast<double>(static_cast<float>(v)); }

  int64_t delayLength() const {
    const double n = std::clamp(values[0], 0.0, 1.0);
    return static_cast<int64_t>(std::round(44100.0 * n));
  }
  double gain(int id) const { return single(single(single(values[id]) * 100.0) * 0.01); }
  double feedbackFactor() const { return single(single(single(values[2]) * 2.0 - 1.0) * gain(1)); }

  // Null channels are absent.
  void process(const float* in0, const float* in1, float* out0, float* out1, int64_t n) {
    const int64_t len = delayLength() + 1;
    if (static_cast<int64_t>(lines_[0].size()) != len) {
      for (auto& line : lines_) line.resize(static_cast<size_t>(len), 0.0);
      if (position_ >= len) position_ = 0;
    }
    const double dry = gain(3), wet = gain(4), f = feedbackFactor();
    const float* in[2] = {in0, in1};
    float* out[2] = {out0, out1};
    for (int64_t i = 0; i < n; ++i) {
      double x[2] = {0, 0};
      for (int c = 0; c < 2; ++c) {
        if (in[c]) x[c] = static_cast<double>(in[c][i]);
      }
      for (int c = 0; c < 2; ++c) {
        lines_[c][position_] = single(lines_[c][position_] * f + x[c]);
      }
      if (++position_ == len) position_ = 0;
      for (int c = 0; c < 2; ++c) {
        if (out[c]) out[c][i] = static_cast<float>(x[c] * dry + lines_[c][position_] * wet);
      }
    }
  }

  int64_t position() const { return position_; }

 private:
  std::array<std::vector<double>, 2> lines_;
  int64_t position_ = 0;
};

}  // namespace corvelline::testing
