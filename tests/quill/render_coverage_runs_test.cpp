#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "quill/render/coverage_runs.h"

namespace quill {
namespace {

TEST(RenderCoverageRuns, FullRunEndsAtTheFirstOtherByte) {
  for (int len = 0; len <= 40; ++len) {
    for (int stop = 0; stop <= len; ++stop) {
      // Exactly len bytes: a read past them shows under AddressSanitizer.
      std::vector<std::uint8_t> covers(static_cast<std::size_t>(len), 255);
      if (stop < len) covers[static_cast<std::size_t>(stop)] = stop % 2 ? 0 : 254;
      EXPECT_EQ(FullCoverageRun(covers.data(), len), stop) << "len " << len << " stop " << stop;
    }
  }
}

}  // namespace
}  // namespace quill
