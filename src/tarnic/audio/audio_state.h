// One process context together with the audio thread's reused lists. A
// setupProcessing builds a fresh one and publishes it as a whole, so the
// audio thread never sees a half-rebuilt set of lists.
//
// Everything here is sized at setup; process only rewrites entries and
// counts, never grows a list (events beyond the prepared room are dropped).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/bus/configuration.h"
#include "framework/midi/midi_event.h"
#include "framework/process/process_context.h"
#include "vst3/event_interfaces.h"

namespace tarnic {

class AutomationParameterProcessor;

// The context has bus views (ctx->Buses) exactly when the processor has a
// bus configuration.
struct processState {
  std::unique_ptr<process::Context> ctx;

  // Flat channel lists: the mapped host channels of the usable buses, bus
  // after bus; chunk lists hold the same channels shifted to a sub-block.
  std::vector<float*> input, output;
  std::vector<float*> chunkInput, chunkOutput;
  size_t inputCount = 0, outputCount = 0;

  // Sub-block bus views: the same BusInfo copies as the context's views.
  std::vector<process::BusBuffers> chunkInputBuses, chunkOutputBuses;

  std::vector<midi::Event> blockEvents;   // the block's converted input events
  std::vector<midi::Event> outputEvents;  // drained output queue
  size_t eventCapacity = 0;
  const bus::Info* noteOutputBus = nullptr;
  // The processor's automation interface, looked up once here (or null).
  AutomationParameterProcessor* automation = nullptr;

  // Samples per beat for the tempo and rate it was computed at, so a
  // sub-block's musical-time shift takes one division, not two.
  double beatTempo = 0, beatRate = 0, samplesPerBeat = 0;

  vst3::Event cEvent{};  // the host writes an input event here
};

}  // namespace tarnic
