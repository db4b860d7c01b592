// Drawing arbitrary UTF-8 at arbitrary pens, sizes and colours onto a small
// image with padded rows: nothing is written outside the image (the
// sanitizers and the untouched padding show it), and measuring agrees with
// the sum of the characters' advances.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fontstore/face_cache.h"
#include "support/utf8.h"

namespace {

constexpr int32_t kW = 37, kH = 23, kStride = 4 * kW + 12;

int32_t read32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return static_cast<int32_t>(v);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fontstore::FaceCache faces;  // warm across runs, as an editor's
  if (size < 14) return 0;
  const auto weight = data[0] & 1 ? fontstore::Weight::Bold : fontstore::Weight::Regular;
  // A few sizes, so the glyph caches stay bounded across runs.
  static const double kSizes[] = {0, 7.5, 10, 12, 15, 22.5, 30, 47.25};
  const double pixels = kSizes[data[1] % 8];
  // Pens mostly near the image, sometimes anywhere.
  int32_t pen = read32(data + 2), baseline = read32(data + 6);
  if (!(data[0] & 2)) {
    pen = pen % (64 * 80) - 64 * 20;
    baseline = baseline % (64 * 60) - 64 * 10;
  }
  const fontstore::Color color{data[10], data[11], data[12], data[13]};
  const std::string_view text(reinterpret_cast<const char*>(data + 14),
                              std::min<size_t>(size - 14, 64));

  std::vector<uint8_t> pixelsBuf(static_cast<size_t>(kStride) * kH, 0x5A);
  fontstore::Face& face = faces.Get(weight, pixels);
  face.Draw({pixelsBuf.data(), kW, kH, kStride}, pen, baseline, text, color);
  for (int32_t y = 0; y < kH; ++y) {
    for (int32_t k = 4 * kW; k < kStride; ++k) {
      if (pixelsBuf[static_cast<size_t>(y) * kStride + k] != 0x5A) std::abort();
    }
  }

  int64_t sum = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t from = i;
    support::decodeUTF8(text, i);
    sum += face.Advance(text.substr(from, i - from));
  }
  // A lone invalid byte measures as U+FFFD, as it does inside the text.
  if (face.Advance(text) != sum) std::abort();
  return 0;
}
