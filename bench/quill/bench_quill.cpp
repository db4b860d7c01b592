// Time per frame of the delay editor's shapes (four dials with tracks, value
// arcs, knobs and pointers, one switch, a focus ring, the entry box, the
// background and title rule; no text) at 440 × 190 and 880 × 380, drawn
// through quill::Context and, for comparison, through Cairo's image surface
// with the same polylines, colours and widths (antialiasing on, round caps
// and joins). BM_PanelQuill/<size> runs the detected kernel level,
// BM_PanelQuill/<size>/<level> a forced one; a level the processor lacks is
// reported as skipped.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "quill/facade/drawing_context.h"
#include "quill/simd/implementation.h"
#include "tests/quill/panel_shapes.h"

namespace {

using namespace panelshapes;

// Lets Painter draw the same frame through Cairo that ContextCanvas draws through quill.
// Coordinates arrive in logical units and are multiplied by s_ here, so Cairo's own matrix stays
// untouched. The cairo_t is borrowed: the caller destroys it.
class CairoCanvas {
 public:
  CairoCanvas(cairo_t* cr, double scale) : cr_(cr), s_(scale) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  }

  void Clear(Color c) {
    // SOURCE replaces whatever the previous frame left instead of blending with it; OVER is put
    // back for the shapes that follow.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    source(c);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  }
  void Fill(Color c, double x, double y, double w, double h) {
    source(c);
    cairo_rectangle(cr_, x * s_, y * s_, w * s_, h * s_);
    cairo_fill(cr_);
  }
  void Round(Color c, double x, double y, double w, double h, double r) {
    x *= s_, y *= s_, w *= s_, h *= s_;
    // Clamped after scaling, so opposite corners cannot overlap: a 40 by 20 box with radius 15 at
    // scale 1 gets radius 10, and its short ends become half circles.
    r = std::min({r * s_, w / 2, h / 2});
    constexpr double kPi = std::numbers::pi;
    source(c);
    // cairo_arc joins its start to the current point with a line. With no current point the first
    // arc opens the contour, and those joining lines then form the straight sides.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + r, y + r, r, kPi, 1.5 * kPi);
    cairo_arc(cr_, x + w - r, y + r, r, 1.5 * kPi, 2 * kPi);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, 0.5 * kPi);
    cairo_arc(cr_, x + r, y + h - r, r, 0.5 * kPi, kPi);
    cairo_close_path(cr_);
    cairo_fill(cr_);
  }
  void Disc(Color c, double x, double y, double r) {
    source(c);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x * s_, y * s_, r * s_, 0, 2 * std::numbers::pi);
    cairo_fill(cr_);
  }
  void Line(std::span<const Pt> pts, Color c, double width) {
    // Guards pts[0]. A single point passes but leaves only a move, for which Cairo strokes
    // nothing.
    if (pts.empty()) return;
    source(c);
    cairo_set_line_width(cr_, width * s_);
    cairo_move_to(cr_, pts[0].X * s_, pts[0].Y * s_);
    for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].X * s_, pts[i].Y * s_);
    cairo_stroke(cr_);
  }

 private:
  // Maps 0..255 channels to Cairo's 0..1; alpha is not read, so every shape is drawn opaque.
  void source(Color c) { cairo_set_source_rgb(cr_, c.R / 255.0, c.G / 255.0, c.B / 255.0); }
  cairo_t* cr_;
  double s_;
};

// A negative level keeps the detected kernels; any other value is cast to SimdLevel and forced.
void panelQuill(benchmark::State& state, int scale, int level) {
  if (level >= 0 && !quill::ForceSimdLevel(static_cast<quill::SimdLevel>(level))) {
    state.SkipWithError("kernel level not on this processor");
    return;
  }
  const int w = 440 * scale, h = 190 * scale;
  // The cast widens the product before it can overflow int; at scale 1 it is 4 * 440 * 190 =
  // 334400 bytes.
  std::vector<std::uint8_t> buf(4 * static_cast<std::size_t>(w) * h);
  const quill::Image img = quill::NewImage(buf, w, h, 4 * w);
  auto ctx = quill::NewContextForImage(&img);
  ContextCanvas canvas(*ctx, scale);
  Painter<ContextCanvas> painter(canvas);
  for (auto _ : state) {
    painter.Frame();
    benchmark::DoNotOptimize(buf.data());
    benchmark::ClobberMemory();
  }
  // Read before the reset, so the label names the level the loop ran with. The reset keeps a
  // forced level from carrying over into the next benchmark.
  state.SetLabel(quill::SimdLevelName(quill::ActiveSimdLevel()));
  quill::ResetSimdLevel();
}

void panelCairo(benchmark::State& state, int scale) {
  const int w = 440 * scale, h = 190 * scale;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  CairoCanvas canvas(cr, scale);
  Painter<CairoCanvas> painter(canvas);
  for (auto _ : state) {
    painter.Frame();
    // Finishes any pending drawing inside the timed iteration; Cairo requires it before the pixels
    // are accessed directly.
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace

int main(int argc, char** argv) {
  for (int scale : {1, 2}) {
    const std::string size = std::to_string(440 * scale);
    benchmark::RegisterBenchmark(("BM_PanelQuill/" + size).c_str(), panelQuill, scale, -1)
        ->Unit(benchmark::kMicrosecond);
    // Every level is registered whatever the processor; panelQuill does the check when the case
    // runs.
    for (quill::SimdLevel level : {quill::SimdLevel::Generic, quill::SimdLevel::SSE2,
                                   quill::SimdLevel::SSE41, quill::SimdLevel::AVX2}) {
      benchmark::RegisterBenchmark(
          ("BM_PanelQuill/" + size + "/" + quill::SimdLevelName(level)).c_str(), panelQuill, scale,
          static_cast<int>(level))
          ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark(("BM_PanelCairo/" + size).c_str(), panelCairo, scale)
        ->Unit(benchmark::kMicrosecond);
  }
  // Initialize removes the flags it knows from argv, so anything left over is an error and ends
  // the program before a benchmark runs.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
