// The editor view's timer tick as the host runs it every 16 ms: idle
// (nothing invalidated: events pumped, no pixels touched), and repainting
// the whole 440 x 190 frame. The window layer's pump alone is measured
// beside them: its GetInputFocus round trip is the floor of every tick.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "editorkit/view.h"

namespace {

// A mapped top-level window standing in for the host's.
class hostWindow {
 public:
  hostWindow() {
    const char* d = std::getenv("DISPLAY");
    // Each early return leaves id_ at 0, which callers test to skip the benchmark.
    if (!d || !*d) return;
    conn_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn_)) return;
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data;
    id_ = xcb_generate_id(conn_);
    // Override-redirect keeps a window manager from intercepting the map or changing the size.
    const uint32_t values[] = {1};
    xcb_create_window(conn_, XCB_COPY_FROM_PARENT, id_, s->root, 0, 0, 440, 190, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual, XCB_CW_OVERRIDE_REDIRECT,
                      values);
    xcb_map_window(conn_, id_);
    // The reply arrives after the server has handled the requests before it, so the window exists
    // by the time another connection names it as a parent.
    free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
  }
  ~hostWindow() {
    // xcb wants a failed connection released as well, so this does not depend on id_.
    if (conn_) xcb_disconnect(conn_);
  }
  xcb_window_t id() const { return id_; }

 private:
  xcb_connection_t* conn_ = nullptr;
  xcb_window_t id_ = 0;
};

class fillContent final : public editorkit::Content, public editorkit::Ticker {
 public:
  bool Event(editorkit::Kit&, const native::Event&) override { return false; }
  tarnic::EditorSize LogicalSize() override { return {440, 190}; }
  void Paint(editorkit::Frame& f) override {
    // A new shade per paint makes consecutive frames differ; as a byte it goes from 255 back to 0.
    ++shade;
    std::memset(f.RGBA.Pix().data(), shade, f.RGBA.Pix().size());
  }
  void Tick(editorkit::Kit& kit) override {
    // With repaint set, each tick asks for a new frame; otherwise the tick leaves the view alone.
    if (repaint) kit.Invalidate();
  }
  bool repaint = false;
  uint8_t shade = 0;
};

// Members are destroyed in reverse order, so the parent window goes last, after the view has been
// removed and released.
struct session {
  hostWindow parent;
  std::shared_ptr<fillContent> content = std::make_shared<fillContent>();
  tarnic::EditorTick tick;
  std::shared_ptr<tarnic::EditorView> view;

  // Returns false both when there is no window and when Attach reports an error.
  bool open() {
    if (!parent.id()) return false;
    tarnic::EditorContext ctx;
    // The callback captures this, so the session must stay at one address while the view lives.
    // The interval is ignored, since the benchmark loop decides when a tick happens.
    ctx.startTimer =
        [this](std::chrono::nanoseconds,
               tarnic::EditorTick t) -> std::pair<tarnic::EditorTimerStop, support::Error> {
      tick = std::move(t);
      return {[] {}, {}};
    };
    editorkit::Options o;
    o.Input = native::InputKeys | native::InputText;
    o.Scalable = true;
    o.BackingResolution = true;
    view = editorkit::New(ctx, content, o);
    return !view->Attach(native::PlatformX11, parent.id());
  }
  ~session() {
    // view is still null if open() stopped before creating it.
    if (view) view->Remove();
  }
};

void BM_IdleTick(benchmark::State& state) {
  session s;
  if (!s.open()) return state.SkipWithError("no X display");
  for (auto _ : state) s.tick();
  // The shade rises by one per paint, so it doubles as the paint count, including paints made
  // before the loop.
  state.counters["paints"] = s.content->shade;
}

void BM_RepaintingTick(benchmark::State& state) {
  session s;
  if (!s.open()) return state.SkipWithError("no X display");
  s.content->repaint = true;
  for (auto _ : state) s.tick();
  // Items are pixels: 440 * 190 = 83,600 for each tick.
  state.SetItemsProcessed(state.iterations() * 440 * 190);
}

void BM_WindowPumpAlone(benchmark::State& state) {
  hostWindow parent;
  if (!parent.id()) return state.SkipWithError("no X display");
  native::Options o;
  o.Size = {440, 190};
  o.Input = native::InputKeys;
  o.Handler = [](native::Window&, const native::Event&) { return false; };
  auto [w, err] = native::Window::Open(native::PlatformX11, parent.id(), std::move(o));
  if (err) return state.SkipWithError(err.message().c_str());
  // w is declared after parent and so is destroyed first, while the window it sits in still
  // exists.
  for (auto _ : state) benchmark::DoNotOptimize(w->Pump(256));
}

BENCHMARK(BM_IdleTick);
BENCHMARK(BM_RepaintingTick);
BENCHMARK(BM_WindowPumpAlone);

}  // namespace
