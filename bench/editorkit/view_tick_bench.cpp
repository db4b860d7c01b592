// The editor view's timer tick as the host runs it every 16 ms: idle
// (nothing invalidated: events pumped, no pixels touched), and repainting
// the whole 440 x 190 frame. The window layer's pump alone is measured
// beside them: its GetInputFocus round trip is the floor of every tick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "bench/common/editor_tick.h"
#include "editorkit/editor_kit_view.h"

namespace {

class fillContent final : public editorkit::Content, public editorkit::Ticker {
 public:
  bool Event(editorkit::Kit&, const native::Event&) override { return false; }
  tarnic::EditorSize LogicalSize() override { return {440, 190}; }
  void Paint(editorkit::Frame& f) override {
    ++shade;
    std::memset(f.RGBA.Pix().data(), shade, f.RGBA.Pix().size());
  }
  void Tick(editorkit::Kit& kit) override {
    if (repaint) kit.Invalidate();
  }
  bool repaint = false;
  uint8_t shade = 0;
};

struct session {
  benchtick::hostWindow parent;
  std::shared_ptr<fillContent> content = std::make_shared<fillContent>();
  tarnic::EditorTick tick;
  std::shared_ptr<tarnic::EditorView> view;

  bool open() {
    if (!parent.id()) return false;
    editorkit::Options o;
    o.Input = native::InputKeys | native::InputText;
    o.Scalable = true;
    o.BackingResolution = true;
    view = editorkit::New(benchtick::tickInto(tick), content, o);
    return !view->Attach(native::PlatformX11, parent.id());
  }
  ~session() {
    if (view) view->Remove();
  }
};

void BM_IdleTick(benchmark::State& state) {
  session s;
  if (!s.open()) return state.SkipWithError("no X display");
  for (auto _ : state) s.tick();
  state.counters["paints"] = s.content->shade;
}

void BM_RepaintingTick(benchmark::State& state) {
  session s;
  if (!s.open()) return state.SkipWithError("no X display");
  s.content->repaint = true;
  for (auto _ : state) s.tick();
  state.SetItemsProcessed(state.iterations() * 440 * 190);
}

void BM_WindowPumpAlone(benchmark::State& state) { benchtick::pumpAlone(state, native::InputKeys); }

BENCHMARK(BM_IdleTick);
BENCHMARK(BM_RepaintingTick);
BENCHMARK(BM_WindowPumpAlone);

}  // namespace
