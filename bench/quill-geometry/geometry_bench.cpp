// Geometry and stroke outline of editor frames, from paths to the vertices
// the rasteriser would receive, with the allocations per iteration reported
// as the "allocs" counter (expected: 0).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "quill/geometry/conv_curve.h"
#include "quill/geometry/curve4_div.h"
#include "quill/geometry/ellipse.h"
#include "quill/geometry/path_adapter.h"
#include "quill/geometry/path_base.h"
#include "quill/stroke/conv_stroke.h"
#include "tests/common/alloc_counter.h"
#include "tests/quill/geometry_frame.h"

namespace {

void reportAllocs(benchmark::State& state, int64_t before) {
  state.counters["allocs"] =
      benchmark::Counter(static_cast<double>(alloctest::allocationCount() - before),
                         benchmark::Counter::kAvgIterations);
}

// Four dials, a switch and value boxes at content scale 1, 2 and 8.
void BM_FrameGeometry(benchmark::State& state) {
  const double scale = static_cast<double>(state.range(0));
  quilltest::FrameGeometry frame;
  double sum = 0;
  std::size_t vertices = frame.Paint(scale, 0.7, &sum);
  const int64_t before = alloctest::allocationCount();
  for (auto _ : state) {
    vertices = frame.Paint(scale, 0.7, &sum);
    benchmark::DoNotOptimize(sum);
  }
  reportAllocs(state, before);
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_FrameGeometry)->Arg(1)->Arg(2)->Arg(8);

// One 270-degree dial track at 8x: 82 points, round caps and joins.
void BM_StrokeDialArc8x(benchmark::State& state) {
  using Curve = quill::ConvCurve<quill::PathStorageStlVertexSourceAdapter>;
  quill::PathBase path;
  const double r = 28 * 8;
  for (int i = 0; i <= 90; ++i) {
    const double a = 2.356194490192345 + i * 4.71238898038469 / 90;
    if (i == 0) {
      path.MoveTo(r * std::cos(a), r * std::sin(a));
    } else {
      path.LineTo(r * std::cos(a), r * std::sin(a));
    }
  }
  quill::PathStorageStlVertexSourceAdapter src(&path);
  Curve curve(&src);
  quill::ConvStroke<Curve> stroke(&curve);
  stroke.SetWidth(r / 5);
  stroke.SetLineCap(quill::RoundCap);
  stroke.SetLineJoin(quill::RoundJoin);
  auto outline = [&stroke] {
    stroke.Rewind(0);
    double x = 0, y = 0, sum = 0;
    while (!quill::IsStop(stroke.Vertex(&x, &y))) sum += x;
    return sum;
  };
  outline();  // grows the stroker's lists once
  const int64_t before = alloctest::allocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(outline());
  reportAllocs(state, before);
}
BENCHMARK(BM_StrokeDialArc8x);

void BM_CircleR64(benchmark::State& state) {
  quill::Ellipse e(0, 0, 64 * 8, 64 * 8);
  for (auto _ : state) {
    e.Rewind(0);
    double x = 0, y = 0, sum = 0;
    while (!quill::IsStop(e.Vertex(&x, &y))) sum += x;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_CircleR64);

void BM_CubicSubdivision(benchmark::State& state) {
  quill::Curve4Div c;
  c.Init(0, 0, 800, 1600, 1600, -1600, 2400, 0);  // grows the point list once
  const int64_t before = alloctest::allocationCount();
  for (auto _ : state) {
    c.Init(0, 0, 800, 1600, 1600, -1600, 2400, 0);
    benchmark::DoNotOptimize(c.NumPoints());
  }
  reportAllocs(state, before);
}
BENCHMARK(BM_CubicSubdivision);

}  // namespace

BENCHMARK_MAIN();
