// The delay's own parameters, texts and editor layout (four dials and the
// switch) in a panel attached to a recording window,
// with host values in a recording Params and a hand-driven clock.
#pragma once

#include <memory>

#include "panelkit/panel.h"
#include "plugins/corvel-line/editor_layout.h"
#include "plugins/corvel-line/editor_texts.h"
#include "plugins/corvel-line/processor.h"
#include "tests/editorkit/recording_params.h"
#include "tests/panelkit/panel_fixture.h"
#include "tests/panelkit/synthetic_events.h"

namespace paneltest {

using corvelline::kDelayLength;
using corvelline::kDryMix;
using corvelline::kFeedback;
using corvelline::kInvertFeedback;
using corvelline::kWetMix;

// Dial centres (radius 24, value boxes centred 38 below) and the switch.
struct At {
  double x, y;
};
inline constexpr At kLengthKnob{100, 93}, kFeedbackKnob{220, 93}, kDryKnob{304, 93},
    kWetKnob{388, 93}, kInvertTrack{164, 150};
inline At valueBox(At knob) { return {knob.x, knob.y + 38}; }

inline panelkit::Layout delayLayout(corvelline::DelayProcessor& proc) {
  return corvelline::editorLayout(proc);
}

struct DelayFixture {
  corvelline::DelayProcessor proc{false};
  std::shared_ptr<editortest::RecordingParams> params =
      std::make_shared<editortest::RecordingParams>();
  RecordingWindow window;
  ManualClock clock;
  std::unique_ptr<panelkit::Panel> panel;

  explicit DelayFixture(double rate = 0) {
    if (rate > 0) {
      EXPECT_FALSE(proc.Initialize(rate, 512));
    }
    for (uint32_t id = kDelayLength; id <= kWetMix; ++id) {
      params->values[id] = proc.Param(static_cast<corvelline::ParamID>(id)).GetNormalized();
    }
    panelkit::NewResult r =
        panelkit::New(params, panelkit::RegistrySource(*proc.GetParameters()), delayLayout(proc));
    EXPECT_FALSE(r.Err) << r.Err.message();
    panel = std::move(r.Panel);
    clock.drive(*panel);
    panel->Attach(&window);
  }

  bool send(const native::Event& e) { return panel->Event(e); }
  panelkit::widget& widget(size_t i) { return *panel->widgets().at(i); }
  double value(uint32_t id) { return params->values.at(id); }
  double plain(corvelline::ParamID id) { return proc.Param(id).Denormalize(value(id)); }
  // One key press per character.
  void type(std::u32string_view text) {
    for (char32_t c : text) send(typed(c));
  }
};

}  // namespace paneltest
