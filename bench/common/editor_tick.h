// What the editor benchmarks share to tick a view as a host does: a mapped
// window standing in for the host's (no id without a display), a timer
// that hands the view's tick to the benchmark instead of running it, the
// parameter values the host keeps, and the window layer's pump on its own,
// the floor of every tick.
#pragma once

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <map>

#include "editorkit/editor_params.h"
#include "native/window.h"
#include "tarnic/api/editor_view.h"

namespace benchtick {

// The size of the delay's editor, which every window here has.
inline constexpr int32_t kWidth = 440, kHeight = 190;

// A mapped top-level window standing in for the host's.
class hostWindow {
 public:
  explicit hostWindow(int32_t width = kWidth, int32_t height = kHeight);
  ~hostWindow();
  hostWindow(const hostWindow&) = delete;
  hostWindow& operator=(const hostWindow&) = delete;
  xcb_window_t id() const { return id_; }
  xcb_connection_t* conn() const { return conn_; }
  xcb_window_t root() const { return root_; }

 private:
  xcb_connection_t* conn_ = nullptr;
  xcb_window_t id_ = 0;
  xcb_window_t root_ = 0;
};

// An editor context whose timer stores the view's tick in `tick`.
tarnic::EditorContext tickInto(tarnic::EditorTick& tick);

// The values as the host keeps them; `reads` counts what the editor asked.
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

// A native window with these inputs in a host window, pumped each
// iteration.
void pumpAlone(benchmark::State& state, native::InputSet input);

}  // namespace benchtick
