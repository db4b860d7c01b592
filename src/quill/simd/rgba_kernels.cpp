/*
 * Cuts a row's pixel count to what its spans hold, then passes bare pointers and that count to the
 * kernel set that currentImplementation() returns at the moment of the call. The kernels receive
 * no lengths, so the bounds rest on the clamps here. Rows without one whole pixel, and counts of
 * zero or less, return before a set is looked up.
 */
#include "quill/simd/rgba_kernels.h"

#include <algorithm>

namespace quill {

namespace {

// Drops a partial last pixel: 11 bytes give 2. The cap is applied in size_t before the narrowing,
// so a huge span cannot become a negative count.
int pixelsIn(std::size_t bytes) {
  return static_cast<int>(std::min<std::size_t>(bytes / 4, 0x7FFFFFFF));
}

}  // namespace

void FillRGBA(std::span<std::uint8_t> dst, std::uint8_t r, std::uint8_t g, std::uint8_t b,
              std::uint8_t a, int count) {
  if (count <= 0 || dst.size() < 4) return;
  currentImplementation().fillRGBA(dst.data(), r, g, b, a, std::min(count, pixelsIn(dst.size())));
}

void BlendSolidHspanRGBA(std::span<std::uint8_t> dst, std::span<const std::uint8_t> covers,
                         std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a,
                         bool premulSrc) {
  if (covers.empty() || dst.size() <= 3) return;
  const int count = static_cast<int>(
      std::min<std::size_t>(covers.size(), static_cast<std::size_t>(pixelsIn(dst.size()))));
  currentImplementation().blendSolidHspanRGBA(dst.data(), covers.data(), count, r, g, b, a,
                                              premulSrc);
}

void BlendHlineRGBA(std::span<std::uint8_t> dst, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    std::uint8_t a, std::uint8_t cover, int count, bool premulSrc) {
  if (count <= 0 || dst.size() < 4) return;
  currentImplementation().blendHlineRGBA(dst.data(), r, g, b, a, cover,
                                         std::min(count, pixelsIn(dst.size())), premulSrc);
}

void BlendColorHspanRGBA(std::span<std::uint8_t> dst, std::span<const std::uint8_t> srcColors,
                         std::span<const std::uint8_t> covers, int count, bool premulSrc) {
  if (count <= 0 || dst.size() < 4 || srcColors.size() < 4) return;
  count = std::min({count, pixelsIn(dst.size()), pixelsIn(srcColors.size())});
  // Empty covers must skip this clamp, or count would fall to 0 and nothing would be drawn; the
  // kernel gets a null pointer instead.
  if (!covers.empty()) {
    count = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(count), covers.size()));
  }
  currentImplementation().blendColorHspanRGBA(
      dst.data(), srcColors.data(), covers.empty() ? nullptr : covers.data(), count, premulSrc);
}

}  // namespace quill
