// The delay's editor: its first paint in the process (fonts parsed), one
// full repaint (shapes and text) into its frame at scale 1 and 2, and the
// idle timer tick through the real editor view and native window on an X
// server (events pumped, every look compared, nothing painted; skipped
// without a display). The tick's floor is the window layer's GetInputFocus
// round trip, measured alone beside it. And a knob drag with a 1 kHz mouse
// (XTEST motion, 16 events per 16 ms tick) at scales 1 to 8: the tick's
// time, its longest, and how often it painted and presented.
#include <benchmark/benchmark.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/common/editor_tick.h"
#include "editorkit/editor_kit_view.h"
#include "native/window/x11_window.h"
#include "panelkit/editor_adapter.h"
#include "panelkit/panel.h"
#include "panelkit/panel_editor.h"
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
  const panelkit::look* painted = panel->painted().data();
  const long reads = d.params->reads;
  for (auto _ : state) tick();
  state.counters["repainted"] = panel->painted().data() != painted;
  state.counters["reads/tick"] =
      benchmark::Counter(static_cast<double>(d.params->reads - reads) / state.iterations());
  view->Remove();
}

// The panel's editor with its paints counted.
class countingContent final : public editorkit::Content,
                              public editorkit::Attacher,
                              public editorkit::Ticker,
                              public editorkit::HostKeys {
 public:
  explicit countingContent(std::unique_ptr<panelkit::Panel> p) : ed(std::move(p)) {}
  bool Event(editorkit::Kit& kit, const native::Event& e) override { return ed.Event(kit, e); }
  tarnic::EditorSize LogicalSize() override { return ed.LogicalSize(); }
  void Paint(editorkit::Frame& frame) override {
    ++paints;
    ed.Paint(frame);
  }
  void Attached(editorkit::Kit& kit) override { ed.Attached(kit); }
  void Detached(editorkit::Kit& kit) override { ed.Detached(kit); }
  void Tick(editorkit::Kit& kit) override { ed.Tick(kit); }
  bool HostKey(editorkit::Kit& kit, tarnic::EditorKey key, bool down) override {
    return ed.HostKey(kit, key, down);
  }
  panelkit::editor ed;
  long paints = 0;
};

void roundTrip(xcb_connection_t* c) {
  free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Holds the Delay Length knob (stepped: every pixel of motion is a new
// value) and moves the pointer up and down by a pixel per event, 16 events
// before each tick as a 1 kHz mouse gives them in 16 ms.
void BM_EditorDrag(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  constexpr int kEventsPerTick = 16;
  // The whole screen, so the knob is under the pointer at every scale.
  benchtick::hostWindow parent(1280, 1024);
  if (!parent.id()) return state.SkipWithError("no X display");
  delayPanel d;
  auto content = std::make_shared<countingContent>(std::move(d.panel));
  panelkit::Panel* panel = content->ed.panel.get();
  tarnic::EditorTick tick;
  tarnic::EditorContext ctx = benchtick::tickInto(tick);
  // The host grants the scaled size at once, as a host's onSize does.
  tarnic::EditorView* v = nullptr;
  ctx.resize = [&v](tarnic::EditorSize s) { return v->Resize(s); };
  std::shared_ptr<tarnic::EditorView> view =
      editorkit::New(ctx, content, panelkit::editorOptions(panel->layout()));
  v = view.get();
  if (support::Error err = dynamic_cast<tarnic::ScalableEditor&>(*view).SetScaleFactor(
          static_cast<float>(scale))) {
    return state.SkipWithError(err.message().c_str());
  }
  if (support::Error err = view->Attach(native::PlatformX11, parent.id())) {
    return state.SkipWithError(err.message().c_str());
  }
  native::Window* win = content->ed.kit->Window();
  long presents = 0;
  static_cast<native::x11Window*>(native::backendOf(*win))->onPutImage =
      [&presents](int32_t y0, int32_t) { presents += y0 == 0; };
  for (int i = 0; i < 3; ++i) tick();

  xcb_connection_t* x = parent.conn();
  const int16_t kx = static_cast<int16_t>(100 * scale), ky = static_cast<int16_t>(93 * scale);
  auto motion = [&](int16_t px, int16_t py) {
    xcb_test_fake_input(x, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, parent.root(), px, py, 0);
  };
  motion(kx, ky);
  xcb_test_fake_input(x, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  roundTrip(x);
  tick();
  tick();
  if (panel->held() == nullptr) return state.SkipWithError("the knob was not held");

  int step = 0;
  double longest = 0;
  long ticks = 0, maxPaints = 0, maxPresents = 0;
  const long paints0 = content->paints, presents0 = presents;
  for (auto _ : state) {
    for (int i = 0; i < kEventsPerTick; ++i, ++step) {
      motion(kx, static_cast<int16_t>(ky - 1 - step % 40));
    }
    roundTrip(x);
    const long p = content->paints, q = presents;
    const auto t0 = std::chrono::steady_clock::now();
    tick();
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(took);
    longest = std::max(longest, took);
    maxPaints = std::max(maxPaints, content->paints - p);
    maxPresents = std::max(maxPresents, presents - q);
    ++ticks;
  }
  state.counters["longest_ms"] = longest * 1000;
  state.counters["paints/tick"] =
      static_cast<double>(content->paints - paints0) / static_cast<double>(ticks);
  state.counters["presents/tick"] =
      static_cast<double>(presents - presents0) / static_cast<double>(ticks);
  state.counters["max_paints"] = static_cast<double>(maxPaints);
  state.counters["max_presents"] = static_cast<double>(maxPresents);
  xcb_test_fake_input(x, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  roundTrip(x);
  tick();
  view->Remove();
}

void BM_WindowPumpAlone(benchmark::State& state) {
  benchtick::pumpAlone(state, native::InputKeys | native::InputText);
}

BENCHMARK(BM_EditorFirstPaint)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorIdleTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorDrag)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseManualTime()
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowPumpAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
