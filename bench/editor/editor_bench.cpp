// The delay's editor: its first paint in the process (fonts parsed), one
// full repaint (shapes and text) into its frame at scale 1 and 2, and the
// idle timer tick through the real editor view and native window on an X
// server (events pumped, every look compared, nothing painted; skipped
// without a display). The tick's floor is the window layer's GetInputFocus
// round trip, measured alone beside it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/editor_tick.h"
#include "panelkit/editor.h"
#include "panelkit/panel.h"
#include "plugins/corvel-line/editor_layout.h"

namespace {

using benchtick::hostValues;

struct delayPanel {
  corvelline::DelayProcessor delay{false};
  std::shared_ptr<hostValues> params = std::make_shared<hostValues>();
  std::unique_ptr<panelkit::Panel> panel;

  delayPanel() {
    for (uint32_t id = 0; id < 5; ++id) {
      params->values[id] = delay.Param(static_cast<corvelline::ParamID>(id)).GetNormalized();
    }
    params->values[corvelline::kFeedback] = 0.35;
    panel = panelkit::New(params, panelkit::RegistrySource(*delay.GetParameters()),
                          corvelline::editorLayout(delay))
                .Panel;
  }
};

// The first paint of a fresh process: both fonts parsed, the faces made and
// every glyph rendered. Runs first and once, so only its one iteration
// carries the parsing.
void BM_EditorFirstPaint(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  const int32_t w = 440 * scale, h = 190 * scale;
  std::vector<uint8_t> pix(static_cast<size_t>(w) * h * 4);
  for (auto _ : state) {
    delayPanel d;
    d.panel->Paint(panelkit::Pixels{pix, w, h, w * 4, 1}, scale);
    benchmark::ClobberMemory();
  }
}

void BM_EditorRepaint(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  delayPanel d;
  const int32_t w = 440 * scale, h = 190 * scale;
  std::vector<uint8_t> pix(static_cast<size_t>(w) * h * 4);
  const panelkit::Pixels img{pix, w, h, w * 4, 1};
  d.panel->Paint(img, scale);  // fonts parsed, faces and glyphs made
  for (auto _ : state) {
    d.panel->Paint(img, scale);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}

void BM_EditorIdleTick(benchmark::State& state) {
  benchtick::hostWindow parent;
  if (!parent.id()) return state.SkipWithError("no X display");
  delayPanel d;
  panelkit::Panel* panel = d.panel.get();
  tarnic::EditorTick tick;
  std::shared_ptr<tarnic::EditorView> view =
      panelkit::NewView(benchtick::tickInto(tick), std::move(d.panel));
  if (support::Error err = view->Attach(native::PlatformX11, parent.id())) {
    return state.SkipWithError(err.message().c_str());
  }
  for (int i = 0; i < 3; ++i) tick();  // the first frame is painted and shown
  // Paint replaces the painted looks; an idle tick leaves them alone.
  const panelkit::look* painted = panel->painted.data();
  const long reads = d.params->reads;
  for (auto _ : state) tick();
  state.counters["repainted"] = panel->painted.data() != painted;
  state.counters["reads/tick"] =
      benchmark::Counter(static_cast<double>(d.params->reads - reads) / state.iterations());
  view->Remove();
}

void BM_WindowPumpAlone(benchmark::State& state) {
  benchtick::pumpAlone(state, native::InputKeys | native::InputText);
}

BENCHMARK(BM_EditorFirstPaint)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorIdleTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowPumpAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
