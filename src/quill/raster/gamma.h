// Coverage (0..255) to alpha, applied by the sweep to every pixel it emits.
#pragma once

#include <array>
#include <cstdint>

namespace quill {

using GammaTable = std::array<std::uint8_t, 256>;

constexpr GammaTable IdentityGamma() {
  GammaTable t{};
  for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  return t;
}

}  // namespace quill
