// Test plug-ins registered as their own classes in the test binary (the core
// and the bridge are linked statically), a host-side parameter-change fake
// with full control over its points, and an instance helper that holds the
// component object's faces.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/midi/event.h"
#include "framework/process/base_processor.h"
#include "framework/process/context.h"
#include "tarnic/component.h"
#include "tarnic/plugin.h"
#include "tests/component/host_fakes.h"
#include "vst3/component.h"
#include "vst3/controller.h"
#include "vst3/events.h"
#include "vst3/processor.h"

namespace comptest {

// What the recorder saw in one ProcessAudio call.
struct call {
  int64_t numSamples = 0;
  size_t inputs = 0, outputs = 0;
  std::vector<double> params;  // normalised values of ids 0..2 at the call
  std::vector<midi::Event> events;
  process::TransportInfo transport;
  std::vector<size_t> inputBusChannels;
  float firstInput = 0;  // input channel 0, frame 0 (0 without inputs)
  uint32_t controlWord = 0;  // the floating-point control register (MXCSR)
};

struct recorderOptions {
  bool eventBuses = false;  // an event input and an event output bus
  bool auxInput = false;    // a second (aux) stereo input, declared active
  bool mapsMIDI = false;
  bool auxOutput = false;  // a second (aux) stereo output, declared active
};

// Stereo in/out, parameters 0..2 (continuous 0..1); records every call,
// emits the queued output events, counts terminations.
class recorder : public tarnic::Processor,
                 public tarnic::TerminatingProcessor,
                 public tarnic::MIDIControllerMapper,
                 public tarnic::AutomationParameterProcessor {
 public:
  explicit recorder(recorderOptions opt);

  bus::Configuration* GetBuses() override { return base_.GetBuses(); }
  param::Registry* GetParameters() override { return base_.GetParameters(); }
  int32_t GetLatencySamples() override { return 0; }
  int32_t GetTailSamples() override { return 0; }
  support::Error Initialize(double sampleRate, int32_t maxBlockSize) override;
  void ProcessAudio(process::Context& ctx) override;
  support::Error SetActive(bool active) override { return base_.SetActive(active); }
  support::Error Terminate() override;
  std::pair<uint32_t, bool> MIDIControllerAssignment(int32_t, int16_t, int16_t) override {
    return {1, true};
  }
  void AutomationParameterChanged(uint32_t id, double normalized) override {
    automation.emplace_back(id, normalized);
  }

  std::vector<call> calls;
  std::vector<midi::Event> emit;  // added to the output queue on every call
  std::vector<std::pair<uint32_t, double>> automation;
  int terminateCalls = 0;
  bool failTerminate = false;
  bool throwInProcess = false;

 private:
  process::BaseProcessor base_;
};

// The processor most recently created by a recorder class (tests look into it).
recorder* lastRecorder();
// Terminate calls of every recorder, also after it is gone.
int totalTerminations();

// Class ids of the test classes, registered once per binary.
struct classes {
  std::array<uint8_t, 16> plain, events, aux, auxOutput;
};
const classes& registerTestClasses();

// The faces of one instance; releases them all when it goes.
class instance {
 public:
  explicit instance(const std::array<uint8_t, 16>& cid);
  ~instance();
  instance(const instance&) = delete;
  instance& operator=(const instance&) = delete;

  vst3::IComponent* comp = nullptr;
  vst3::IAudioProcessor* audio = nullptr;
  vst3::IEditController* ctrl = nullptr;
  tarnic::Handle handle = 0;

  tarnic::componentImpl* core() const;
  process::Context* context() const;

  vst3::tresult setup(int32_t maxBlock, double rate = 48000);
  // initialize, setup, setActive(true), setProcessing(true).
  void start(int32_t maxBlock, double rate = 48000);
  // One process call over `block` (its buses) with the given host data.
  vst3::tresult process(stereoBlock& block, int32_t frames,
                        vst3::IParameterChanges* changes = nullptr, vst3::IEventList* in = nullptr,
                        vst3::IEventList* out = nullptr, vst3::ProcessContext* pc = nullptr,
                        int32_t sampleSize = vst3::kSample32);
};

}  // namespace comptest
