// Uniform noise in [-1, 1) from a fixed seed, for renders compared between
// plug-in formats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace corveltest {

inline std::vector<float> noise(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<float> v(n);
  for (float& x : v) x = u(rng);
  return v;
}

}  // namespace corveltest
