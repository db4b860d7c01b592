/*
 * Copies text into fixed-size, zero-padded char fields.
 */
#include "support/strcopy.h"

#include <cstring>

namespace support {

void copyTruncated(char* buffer, size_t n, std::string_view text) {
  if (!buffer || n == 0) return;
  size_t keep = text.size();
  if (keep > n - 1) {
    // With n = 5, "abcé" (5 bytes) starts at keep = 4, a continuation byte, and backs up to 3.
    keep = n - 1;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  }
  std::memcpy(buffer, text.data(), keep);
  std::memset(buffer + keep, 0, n - keep);
}

}  // namespace support
