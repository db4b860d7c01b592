// Frame conversion for presentation: the 32-bit little-endian fast path
// against the per-channel path, at the editor's size and scaled.
#include <benchmark/benchmark.h>

#include <vector>

#include "native/convert/convert.h"

namespace {

// 16 bits per pixel gets 5-6-5 masks, and other values get 8 bits per channel. 32 bits per pixel
// is given depth 24, leaving one byte unused.
native::Visual visual(uint8_t bpp) {
  native::Visual v;
  v.Depth = bpp == 32 ? 24 : bpp;
  v.BitsPerPixel = bpp;
  v.ScanlinePad = 32;
  if (bpp == 16) {
    v.Red = 0xF800;
    v.Green = 0x07E0;
    v.Blue = 0x001F;
  } else {
    v.Red = 0xFF0000;
    v.Green = 0xFF00;
    v.Blue = 0xFF;
  }
  return v;
}

void convert(benchmark::State& state, uint8_t bpp, bool msbFirst, int32_t srcW, int32_t srcH) {
  const int32_t w = 440, h = 190;
  native::Visual v = visual(bpp);
  v.MSBFirst = msbFirst;
  std::vector<uint8_t> src(size_t(srcW) * srcH * 4);
  // The product is cut to a byte, giving a varied pattern: i = 9 gives 279 - 256 = 23.
  for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i * 31);
  std::vector<uint8_t> dst(v.Stride(w) * h);
  const native::Image img{src, srcW, srcH, srcW * 4};
  for (auto _ : state) {
    benchmark::DoNotOptimize(native::Convert(v, img, w, dst, h, 0, h));
    benchmark::ClobberMemory();
  }
  // Counts target pixels, so a larger source shows up as a lower rate.
  state.SetItemsProcessed(state.iterations() * w * h);
}

void BM_ConvertFast(benchmark::State& s) { convert(s, 32, false, 440, 190); }
// 880 x 380 is twice the target in each direction, or four source pixels for each one written.
void BM_ConvertFastScaled(benchmark::State& s) { convert(s, 32, false, 880, 380); }
void BM_ConvertGeneric32MSB(benchmark::State& s) { convert(s, 32, true, 440, 190); }
void BM_ConvertGeneric16(benchmark::State& s) { convert(s, 16, false, 440, 190); }

BENCHMARK(BM_ConvertFast);
BENCHMARK(BM_ConvertFastScaled);
BENCHMARK(BM_ConvertGeneric32MSB);
BENCHMARK(BM_ConvertGeneric16);

}  // namespace
