// The panel's share of an editor tick on the delay's layout: the idle tick
// (every look compared with the painted one; target well under 5 us and no
// allocation), the same with an open entry, and one knob drag step.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/common/editor_tick.h"
#include "panelkit/panel.h"
#include "plugins/corvel-line/editor_texts.h"
#include "tests/common/alloc_counter.h"

namespace {

using benchtick::hostValues;

// Lets the panel run without a display: capture is granted, invalidations are counted, and other
// requests are ignored.
class quietWindow final : public panelkit::Window {
 public:
  bool Capture() override { return true; }
  void Focus() override {}
  void Invalidate() override { ++invalidates; }
  void ReleaseCapture() override {}
  void RequestClipboardText() override {}
  void SetClipboardText(std::string_view) override {}
  long invalidates = 0;
};

// The formatters capture this, so an editor must not be copied or moved once built. delay, params
// and window are declared before panel and so outlive it.
struct editor {
  corvelline::DelayProcessor delay{false};
  std::shared_ptr<hostValues> params = std::make_shared<hostValues>();
  quietWindow window;
  std::unique_ptr<panelkit::Panel> panel;

  editor() {
    // The host's values start equal to the delay's own for ids 0 to 4, so the panel and the
    // formatters begin from the same state.
    for (uint32_t id = 0; id < 5; ++id) {
      params->values[id] = delay.Param(static_cast<corvelline::ParamID>(id)).GetNormalized();
    }
    auto percent = [this](corvelline::ParamID id) {
      // id is captured by value because the formatter is called long after percent() has returned.
      return [this, id](double v) { return corvelline::percentText(delay, id, v); };
    };
    using panelkit::Dial;
    panel =
        panelkit::New(
            params, panelkit::RegistrySource(*delay.GetParameters()),
            {.Title = "Corvel",
             .Width = 440,
             .Height = 190,
             .Controls = panelkit::Controls(
                 Dial{.Common = {.ID = corvelline::kDelayLength,
                                 .Format =
                                     [this](double v) { return corvelline::lengthText(delay, v); }},
                      .X = 100,
                      .Y = 93},
                 Dial{.Common = {.ID = corvelline::kFeedback,
                                 .Format = percent(corvelline::kFeedback)},
                      .X = 220,
                      .Y = 93},
                 panelkit::Switch{
                     .Common = {.ID = corvelline::kInvertFeedback}, .X = 164, .Y = 150},
                 Dial{.Common = {.ID = corvelline::kDryMix, .Format = percent(corvelline::kDryMix)},
                      .X = 304,
                      .Y = 93},
                 Dial{.Common = {.ID = corvelline::kWetMix, .Format = percent(corvelline::kWetMix)},
                      .X = 388,
                      .Y = 93})})
            .Panel;
    panel->Attach(&window);
  }
};

void idleTicks(benchmark::State& state, bool withEntry) {
  editor e;
  if (withEntry) e.panel->openEntry(*e.panel->widgets().at(1));
  // Records the current looks as painted without drawing any pixels, so the ticks that follow find
  // nothing changed.
  e.panel->MarkPainted();
  // Counted outside the timed loop, whose own bookkeeping allocates.
  alloctest::Scope allocations;
  for (int i = 0; i < 1000; ++i) e.panel->Tick();
  const long made = allocations.count();
  for (auto _ : state) e.panel->Tick();
  // The total over the 1000 ticks above, not a figure per tick.
  state.counters["allocations"] = static_cast<double>(made);
  if (made != 0) state.SkipWithError("an idle tick allocated");
  // Opening the entry accounts for one invalidation, so anything beyond that came from a tick.
  // Checking here, after both loops, covers the timed ticks too.
  if (e.window.invalidates != (withEntry ? 1 : 0)) state.SkipWithError("an idle tick invalidated");
}

// Without an entry, the expected invalidation count is 0.
void BM_PanelIdleTick(benchmark::State& state) { idleTicks(state, false); }
BENCHMARK(BM_PanelIdleTick);

void BM_PanelIdleTickWithEntry(benchmark::State& state) { idleTicks(state, true); }
BENCHMARK(BM_PanelIdleTickWithEntry);

// Press the Feedback knob once, then move up and down by one unit per step.
void BM_PanelDragStep(benchmark::State& state) {
  editor e;
  native::Event press;
  press.Kind = native::EventPress;
  press.Button = native::ButtonLeft;
  // 220, 93 is the position the layout above gives the Feedback dial.
  press.X = 220;
  press.Y = 93;
  press.Clicks = 1;
  // Sent once and never followed by a release, so all the moves in the loop belong to one drag.
  e.panel->Event(press);
  native::Event move;
  move.Kind = native::EventMove;
  move.X = 220;
  int64_t i = 0;
  for (auto _ : state) {
    // Y alternates between 93 and 92, so the value goes back and forth and cannot drift to the end
    // of its range, however many iterations run. The first move repeats the press position.
    move.Y = 93 - static_cast<double>(i++ % 2);
    benchmark::DoNotOptimize(e.panel->Event(move));
  }
}
BENCHMARK(BM_PanelDragStep);

}  // namespace

BENCHMARK_MAIN();
