// The delay's editor: its first paint in the process (fonts parsed), one
// full repaint (shapes and text) into its frame at scale 1 and 2, and the idle timer tick through the real editor view and
// native window on an X server (events pumped, every look compared, nothing
// painted; skipped without a display). The tick's floor is the window
// layer's GetInputFocus round trip, measured alone beside it.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "native/window.h"
#include "panelkit/editor.h"
#include "panelkit/panel.h"
#include "plugins/corvel-line/editor_layout.h"

namespace {

class hostValues final : public editorkit::Params {
 public:
  support::Error BeginEdit(uint32_t) override { return {}; }
  support::Error EndEdit(uint32_t) override { return {}; }
  std::pair<double, bool> Normalized(uint32_t id) override {
    ++reads;
    auto it = values.find(id);
    return it == values.end() ? std::make_pair(0.0, false) : std::make_pair(it->second, true);
  }
  support::Error PerformEdit(uint32_t id, double v) override {
    values[id] = v;
    return {};
  }
  std::map<uint32_t, double> values;
  long reads = 0;
};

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

// A mapped top-level window standing in for the host's.
class hostWindow {
 public:
  hostWindow() {
    const char* d = std::getenv("DISPLAY");
    if (!d || !*d) return;
    conn_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn_)) return;
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data;
    id_ = xcb_generate_id(conn_);
    const uint32_t values[] = {1};
    xcb_create_window(conn_, XCB_COPY_FROM_PARENT, id_, s->root, 0, 0, 440, 190, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual, XCB_CW_OVERRIDE_REDIRECT,
                      values);
    xcb_map_window(conn_, id_);
    free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
  }
  ~hostWindow() {
    if (conn_) xcb_disconnect(conn_);
  }
  xcb_window_t id() const { return id_; }

 private:
  xcb_connection_t* conn_ = nullptr;
  xcb_window_t id_ = 0;
};

void BM_EditorIdleTick(benchmark::State& state) {
  hostWindow parent;
  if (!parent.id()) return state.SkipWithError("no X display");
  delayPanel d;
  panelkit::Panel* panel = d.panel.get();
  tarnic::EditorTick tick;
  tarnic::EditorContext ctx;
  ctx.startTimer = [&tick](
                       std::chrono::nanoseconds,
                       tarnic::EditorTick t) -> std::pair<tarnic::EditorTimerStop, support::Error> {
    tick = std::move(t);
    return {[] {}, {}};
  };
  std::shared_ptr<tarnic::EditorView> view = panelkit::NewView(ctx, std::move(d.panel));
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
  hostWindow parent;
  if (!parent.id()) return state.SkipWithError("no X display");
  native::Options o;
  o.Size = {440, 190};
  o.Input = native::InputKeys | native::InputText;
  o.Handler = [](native::Window&, const native::Event&) { return false; };
  auto [w, err] = native::Window::Open(native::PlatformX11, parent.id(), std::move(o));
  if (err) return state.SkipWithError(err.message().c_str());
  for (auto _ : state) benchmark::DoNotOptimize(w->Pump(256));
}

BENCHMARK(BM_EditorFirstPaint)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorIdleTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowPumpAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
