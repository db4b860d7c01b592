// Time per frame of the rasteriser and the straight-alpha span blend at the
// editor's two frame sizes, once per kernel level: clear, then fill the
// shapes through RasterizerScanlineAA, ScanlineU8, RendererBase and
// PixFmtAlphaBlendRGBA<BlenderRGBA8Plain>. "disc" is one filled circle,
// "ring" two circles of opposite winding (non-zero) and "ring_evenodd" two
// of the same winding (even-odd); "panel" four dials (ring, knob disc) and a
// switch track, "clear" the clear alone. Levels the processor lacks are
// skipped. Time is per frame. BM_Kernel_* time one row through each kernel
// of each set.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "quill/raster/rasterizer_scanline_aa.h"
#include "quill/raster/scanline_u8.h"
#include "quill/render/blender_rgba8_plain.h"
#include "quill/render/pixfmt_alpha_blend_rgba.h"
#include "quill/render/renderer_base.h"
#include "quill/render/renderer_scanline_aa_solid.h"
#include "quill/simd/implementation.h"

namespace {

using namespace quill;
using Contour = std::vector<std::pair<double, double>>;

// Points as a curve flattener at approximation scale 1 would give.
Contour circle(double cx, double cy, double r, bool ccw) {
  const double da = std::acos(r / (r + 0.125)) * 2;
  const int n = std::max(8, static_cast<int>(std::lround(6.283185307179586 / da)));
  Contour c;
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307179586 * i / n * (ccw ? -1 : 1);
    c.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return c;
}

Contour roundedBar(double x1, double y1, double x2, double y2) {
  const double r = (y2 - y1) / 2;
  Contour c;
  for (int i = 0; i <= 16; ++i) {
    const double a = -1.5707963267948966 + 3.141592653589793 * i / 16;
    c.push_back({x2 - r + r * std::cos(a), y1 + r + r * std::sin(a)});
  }
  for (int i = 0; i <= 16; ++i) {
    const double a = 1.5707963267948966 + 3.141592653589793 * i / 16;
    c.push_back({x1 + r + r * std::cos(a), y1 + r + r * std::sin(a)});
  }
  return c;
}

struct Fill {
  std::vector<Contour> contours;
  FillingRule rule;
  RGBA8 color;
};

// Shapes in logical units of the 440 × 190 editor, scaled to the frame.
std::vector<Fill> scene(const std::string& name, double s) {
  const RGBA8 amber = {242, 169, 59, 255}, track = {60, 62, 68, 255}, knob = {200, 200, 205, 255};
  if (name == "disc") return {{{circle(220 * s, 95 * s, 76 * s, false)}, FillNonZero, amber}};
  if (name == "ring") {
    return {{{circle(220 * s, 95 * s, 76 * s, false), circle(220 * s, 95 * s, 60 * s, true)},
             FillNonZero,
             amber}};
  }
  if (name == "ring_evenodd") {
    return {{{circle(220 * s, 95 * s, 76 * s, false), circle(220 * s, 95 * s, 60 * s, false)},
             FillEvenOdd,
             amber}};
  }
  std::vector<Fill> panel;
  for (int i = 0; i < 4; ++i) {
    const double cx = (55 + 90 * i) * s, cy = 80 * s;
    panel.push_back(
        {{circle(cx, cy, 32 * s, false), circle(cx, cy, 27 * s, true)}, FillNonZero, track});
    panel.push_back({{circle(cx, cy, 20 * s, false)}, FillNonZero, knob});
  }
  panel.push_back({{roundedBar(385 * s, 70 * s, 425 * s, 90 * s)}, FillNonZero, amber});
  panel.push_back({{circle(415 * s, 80 * s, 8 * s, false)}, FillNonZero, knob});
  return panel;
}

struct Target {
  Target(int w, int h)
      : buf(4 * static_cast<std::size_t>(w) * h), rb(buf, w, h, 4 * w), pf(rb), ren(pf) {
    ras.ClipBox(0, 0, w, h);
  }
  void frame(const std::vector<Fill>& fills) {
    pf.Clear({29, 29, 31, 255});
    for (const Fill& f : fills) {
      ras.Reset();
      ras.fillingRule = f.rule;
      for (const Contour& c : f.contours) {
        ras.MoveToD(c[0].first, c[0].second);
        for (std::size_t i = 1; i < c.size(); ++i) ras.LineToD(c[i].first, c[i].second);
        ras.ClosePolygon();
      }
      RendererScanlineAASolid solid(ren, f.color);
      RenderScanlines(ras, sl, solid);
    }
  }
  std::vector<std::uint8_t> buf;
  RenderingBuffer rb;
  PixFmtAlphaBlendRGBA<BlenderRGBA8Plain> pf;
  RendererBase ren;
  RasterizerScanlineAA ras;
  ScanlineU8 sl;
};

void runFrame(benchmark::State& state, const std::string& name, int width, SimdLevel level) {
  if (!ForceSimdLevel(level)) {
    state.SkipWithError("this processor lacks the level");
    return;
  }
  const int height = width * 190 / 440;
  Target t(width, height);
  const std::vector<Fill> fills =
      name == "clear" ? std::vector<Fill>{} : scene(name, width / 440.0);
  for (auto _ : state) {
    t.frame(fills);
    benchmark::DoNotOptimize(t.buf.data());
    benchmark::ClobberMemory();
  }
  ResetSimdLevel();
  state.counters["us_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One 880-pixel row through a kernel: coverage as an anti-aliased shape
// leaves it (full runs with partial edges) and a colour of alpha 200.
void runKernel(benchmark::State& state, const std::string& kernel, SimdLevel level) {
  if (!ForceSimdLevel(level)) {
    state.SkipWithError("this processor lacks the level");
    return;
  }
  constexpr int n = 880;
  std::vector<std::uint8_t> row(4 * n, 90), covers(n), colors(4 * n, 200);
  for (int i = 0; i < n; ++i) covers[i] = i % 97 < 80 ? 255 : static_cast<std::uint8_t>(i * 37);
  const implementation& set = currentImplementation();
  for (auto _ : state) {
    if (kernel == "fill") set.fillRGBA(row.data(), 1, 2, 3, 255, n);
    if (kernel == "blend_solid")
      set.blendSolidHspanRGBA(row.data(), covers.data(), n, 240, 160, 60, 200, false);
    if (kernel == "blend_hline") set.blendHlineRGBA(row.data(), 240, 160, 60, 200, 128, n, false);
    if (kernel == "blend_color")
      set.blendColorHspanRGBA(row.data(), colors.data(), covers.data(), n, false);
    benchmark::DoNotOptimize(row.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
  ResetSimdLevel();
}

const bool registered = [] {
  for (const char* kernel : {"fill", "blend_solid", "blend_hline", "blend_color"}) {
    for (SimdLevel level :
         {SimdLevel::Generic, SimdLevel::SSE2, SimdLevel::SSE41, SimdLevel::AVX2}) {
      const std::string id = std::string("BM_Kernel_") + kernel + "/" + SimdLevelName(level);
      benchmark::RegisterBenchmark(id.c_str(), [=](benchmark::State& s) {
        runKernel(s, kernel, level);
      })->Unit(benchmark::kNanosecond);
    }
  }
  for (const char* name : {"clear", "disc", "ring", "ring_evenodd", "panel"}) {
    for (int width : {440, 880}) {
      for (SimdLevel level :
           {SimdLevel::Generic, SimdLevel::SSE2, SimdLevel::SSE41, SimdLevel::AVX2}) {
        const std::string id = std::string("BM_Raster_") + name + "/" + std::to_string(width) +
                               "/" + SimdLevelName(level);
        benchmark::RegisterBenchmark(id.c_str(), [=](benchmark::State& s) {
          runFrame(s, name, width, level);
        })->Unit(benchmark::kMicrosecond);
      }
    }
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
