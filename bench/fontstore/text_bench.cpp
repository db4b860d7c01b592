// The texts of one editor repaint (title, captions, value texts) drawn with
// warm faces at content scale 1 and 2, and measuring them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fontstore/face_cache.h"

namespace {

using fontstore::Weight;

// The panel's opaque background colour.
std::vector<uint8_t> background(int32_t w, int32_t h) {
  // Widening before the multiplication keeps the byte count out of 32-bit arithmetic.
  std::vector<uint8_t> p(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < p.size(); i += 4) p[i] = 29, p[i + 1] = 29, p[i + 2] = 31, p[i + 3] = 255;
  return p;
}

// Size and position are in units of scale 1; the drawing loop multiplies them by the content
// scale.
struct text {
  Weight weight;
  double size;
  std::string s;
  double x, y;
};

const std::vector<text>& editorTexts() {
  // Built on the first call and then kept, so later passes do not pay for constructing strings.
  static const std::vector<text> t = {
      {Weight::Bold, 15, "Corvel", 14, 24},
      {Weight::Regular, 12, "Delay Length", 70, 57},
      {Weight::Bold, 12, "441 samples \u00b7 10.0 ms", 45, 135},
      {Weight::Regular, 12, "Feedback", 195, 57},
      {Weight::Bold, 12, "0 %", 210, 135},
      {Weight::Regular, 12, "Invert Feedback", 198, 162.5},
      {Weight::Regular, 12, "Dry Mix", 284, 57},
      {Weight::Bold, 12, "0 %", 294, 135},
      {Weight::Regular, 12, "Wet Mix", 367, 57},
      {Weight::Bold, 12, "100 %", 372, 135},
  };
  return t;
}

void BM_DrawEditorTexts(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0));
  const int32_t w = static_cast<int32_t>(440 * scale), h = static_cast<int32_t>(190 * scale);
  std::vector<uint8_t> pixels = background(w, h);
  const fontstore::Surface dst{pixels.data(), w, h, 4 * w};
  // The cache lives outside the loop so that faces made in the first pass can serve the later
  // ones.
  fontstore::FaceCache faces;
  for (auto _ : state) {
    for (const text& t : editorTexts()) {
      // Positions are passed in 64ths of a pixel, which preserves fractions: y = 162.5 at scale 1
      // becomes 10400, and at scale 2 it becomes 20800. The buffer is not cleared between passes,
      // so text is drawn over the previous pass's text.
      faces.Get(t.weight, t.size * scale)
          .Draw(dst, static_cast<int32_t>(t.x * scale * 64), static_cast<int32_t>(t.y * scale * 64),
                t.s, {243, 241, 236, 255});
    }
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_DrawEditorTexts)->Arg(1)->Arg(2);

void BM_MeasureEditorTexts(benchmark::State& state) {
  fontstore::FaceCache faces;
  for (auto _ : state) {
    int64_t sum = 0;
    // Adding up the advances gives one result to keep alive, so none of the measuring can be
    // optimized away.
    for (const text& t : editorTexts()) sum += faces.Get(t.weight, t.size).Advance(t.s);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_MeasureEditorTexts);

// A cold face: every glyph of the value texts rendered once (fonts already parsed).
void BM_RenderGlyphsOfANewFace(benchmark::State& state) {
  std::vector<uint8_t> pixels = background(440, 190);
  const fontstore::Surface dst{pixels.data(), 440, 190, 4 * 440};
  fontstore::FaceCache warm;
  // Requesting the same weight and size up front keeps font parsing out of the timed loop.
  warm.Get(Weight::Bold, 12);
  for (auto _ : state) {
    // Constructed directly instead of taken from the cache, so each iteration starts with no
    // rendered glyphs.
    fontstore::Face f(Weight::Bold, 12);
    f.Draw(dst, 10 * 64, 100 * 64, "0123456789 samples \u00b7 ms %", {243, 241, 236, 255});
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_RenderGlyphsOfANewFace);

}  // namespace

BENCHMARK_MAIN();
