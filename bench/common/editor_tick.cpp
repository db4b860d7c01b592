/*
 * Opens an X window to act as an editor's parent, captures an editor's timer callback so a
 * benchmark can call it directly, and times the window layer's event pump. A failed connection
 * leaves the window id at 0, which pumpAlone checks before opening a window inside it.
 */
#include "bench/common/editor_tick.h"

#include <cstdlib>

namespace benchtick {

hostWindow::hostWindow(int32_t width, int32_t height) {
  const char* d = std::getenv("DISPLAY");
  if (!d || !*d) return;
  conn_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(conn_)) return;
  const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data;
  root_ = s->root;
  id_ = xcb_generate_id(conn_);
  // Override-redirect keeps a window manager from intercepting the map or resizing the window.
  const uint32_t values[] = {1};
  xcb_create_window(conn_, XCB_COPY_FROM_PARENT, id_, s->root, 0, 0, static_cast<uint16_t>(width),
                    static_cast<uint16_t>(height), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual, XCB_CW_OVERRIDE_REDIRECT,
                    values);
  xcb_map_window(conn_, id_);
  // Waiting for this reply means the server has handled the create and map requests, so another
  // connection can use id_.
  free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
}

hostWindow::~hostWindow() {
  // A connection in the error state must still be released, so the test is on conn_, not id_.
  if (conn_) xcb_disconnect(conn_);
}

tarnic::EditorContext tickInto(tarnic::EditorTick& tick) {
  tarnic::EditorContext ctx;
  ctx.startTimer = [&tick](
                       std::chrono::nanoseconds,
                       tarnic::EditorTick t) -> std::pair<tarnic::EditorTimerStop, support::Error> {
    // `tick` is held by reference and must outlive the context.
    tick = std::move(t);
    return {[] {}, {}};
  };
  return ctx;
}

void pumpAlone(benchmark::State& state, native::InputSet input) {
  hostWindow parent;
  if (!parent.id()) return state.SkipWithError("no X display");
  native::Options o;
  o.Size = {kWidth, kHeight};
  o.Input = input;
  o.Handler = [](native::Window&, const native::Event&) { return false; };
  auto [w, err] = native::Window::Open(native::PlatformX11, parent.id(), std::move(o));
  if (err) return state.SkipWithError(err.message().c_str());
  for (auto _ : state) benchmark::DoNotOptimize(w->Pump(256));
}

}  // namespace benchtick
