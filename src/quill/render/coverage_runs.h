// Runs inside a row of coverage bytes.
#pragma once

#include <cstdint>

namespace quill {

// The number of bytes equal to 255 at the start of covers[0..len).
int FullCoverageRun(const std::uint8_t* covers, int len);

}  // namespace quill
