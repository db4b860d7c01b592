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
};

struct recorderOptions {
  bool eventBuses = false;  // an event input and an event output bus
  bool auxInput = false;    // a second (aux) stereo input, declared active
  bool mapsMIDI = false;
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

 private:
  process::BaseProcessor base_;
};

// The processor most recently created by a recorder class (tests look into it).
recorder* lastRecorder();

// Class ids of the test classes, registered once per binary.
struct classes {
  std::array<uint8_t, 16> plain, events, aux;
};
const classes& registerTestClasses();

// Parameter changes under the test's control: any offset, any order,
// failing points and a queue without a table.
class fakeChanges {
 public:
  fakeChanges();
  vst3::IParameterChanges* get() { return &iface_; }
  void add(uint32_t id, int32_t offset, double value);  // to the id's queue
  void addNullQueue();                                  // a queue slot answering null
  void failPoint(uint32_t id, int32_t index);           // getPoint answers kResultFalse
  void clear() { queues_.clear(); }

 private:
  struct queue {
    vst3::IParamValueQueue iface;
    uint32_t id = 0;
    std::vector<std::pair<int32_t, double>> points;
    int32_t failing = -1;
    bool null = false;
  };
  static int32_t count(void* self);
  static vst3::IParamValueQueue* data(void* self, int32_t index);
  static uint32_t qid(void* self);
  static int32_t qcount(void* self);
  static vst3::tresult qpoint(void* self, int32_t index, int32_t* offset, double* value);

  vst3::IParameterChanges iface_;
  std::vector<std::unique_ptr<queue>> queues_;
};

// An event list of fixed room that records what the plug-in adds.
class fakeEvents {
 public:
  fakeEvents();
  vst3::IEventList* get() { return &iface_; }
  void noteOn(int32_t offset, int16_t channel, int16_t pitch, float velocity);
  void other(int32_t offset);  // a data event, which the path drops
  std::vector<vst3::Event> events;

 private:
  static int32_t count(void* self);
  static vst3::tresult get(void* self, int32_t index, vst3::Event* e);
  static vst3::tresult add(void* self, vst3::Event* e);
  vst3::IEventList iface_;
};

// Stereo buffers of one block for one input and one output bus.
struct stereoBlock {
  explicit stereoBlock(int32_t frames);
  std::vector<float> in[2], out[2];
  float* inPtrs[2];
  float* outPtrs[2];
  vst3::AudioBusBuffers inBus{}, outBus{};
};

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
  vst3::tresult process(stereoBlock& block, int32_t frames, vst3::IParameterChanges* changes = nullptr,
                        vst3::IEventList* in = nullptr, vst3::IEventList* out = nullptr,
                        vst3::ProcessContext* pc = nullptr, int32_t sampleSize = vst3::kSample32);
};

}  // namespace comptest
