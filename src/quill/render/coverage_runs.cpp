#include "quill/render/coverage_runs.h"

#include <cstring>

namespace quill {

int FullCoverageRun(const std::uint8_t* covers, int len) {
  int i = 0;
  for (std::uint64_t eight; i + 8 <= len; i += 8) {
    std::memcpy(&eight, covers + i, 8);
    if (eight != ~std::uint64_t{0}) break;
  }
  while (i < len && covers[i] == 255) ++i;
  return i;
}

}  // namespace quill
