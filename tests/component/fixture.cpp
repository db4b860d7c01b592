/*
 * Registers a set of small test plugins and drives instances of them the way a host does. An
 * instance is created from a class id, queried for its processor and controller faces, started,
 * and then fed blocks through process. Most of the classes run a recorder, which notes what each
 * ProcessAudio call was given so that tests can compare it with what they sent. Tests reach that
 * recorder through a global pointer, set whenever a plugin creates one, and the core's own object
 * through the instance's handle.
 */
#include "tests/component/fixture.h"

#include <xmmintrin.h>

#include <cstring>
#include <mutex>
#include <stdexcept>

#include "bridge/component_object.h"
#include "framework/param/builder.h"
#include "tarnic/core_entries.h"
#include "tarnic/handles.h"
#include "tarnic/registry.h"

namespace comptest {

namespace {

// Not owned: the processor belongs to the instance it was created for, so the pointer must not be
// used after that instance has ended.
recorder* g_last = nullptr;
// Runs over all recorders and is not reset, so tests compare values taken before and after.
int g_terminations = 0;

// The main buses are added first, which keeps them at index 0 in each direction; an aux bus
// follows at index 1.
bus::Configuration busesFor(const recorderOptions& opt) {
  bus::Builder b = bus::NewBuilder();
  b.WithStereoInput("In").WithStereoOutput("Out");
  if (opt.auxInput) {
    b.WithBus(bus::MediaType::Audio, bus::Direction::Input, "Side", 2, bus::Type::Aux, true);
  }
  if (opt.auxOutput) {
    b.WithBus(bus::MediaType::Audio, bus::Direction::Output, "Side Out", 2, bus::Type::Aux, true);
  }
  if (opt.eventBuses) b.WithEventInput("Notes In").WithEventOutput("Notes Out");
  return b.MustBuild();
}

class recorderPlugin : public tarnic::Plugin {
 public:
  recorderPlugin(std::string id, recorderOptions opt) : id_(std::move(id)), opt_(opt) {}
  tarnic::Info GetInfo() const override { return {id_, id_, "1.0", "Test", "Fx"}; }
  std::unique_ptr<tarnic::Processor> CreateProcessor() override {
    auto p = std::make_unique<recorder>(opt_);
    // Taken before ownership goes to the caller; the object itself does not move when the
    // unique_ptr does.
    g_last = p.get();
    return p;
  }

 private:
  std::string id_;
  recorderOptions opt_;
};

// A processor without programs, MIDI mapping or termination, for the plain
// class (no IUnitInfo, no IMidiMapping).
class plainProcessor : public tarnic::Processor {
 public:
  // Everything that needs state is forwarded to a BaseProcessor held as a member, so the class
  // itself declares only the basic interface and no optional one.
  bus::Configuration* GetBuses() override { return base_.GetBuses(); }
  param::Registry* GetParameters() override { return base_.GetParameters(); }
  int32_t GetLatencySamples() override { return 0; }
  int32_t GetTailSamples() override { return 0; }
  support::Error Initialize(double r, int32_t b) override { return base_.Initialize(r, b); }
  void ProcessAudio(process::Context&) override {}
  support::Error SetActive(bool a) override { return base_.SetActive(a); }

 private:
  process::BaseProcessor base_;
};

class plainPlugin : public tarnic::Plugin {
 public:
  tarnic::Info GetInfo() const override { return {"test.plain", "Plain", "1.0", "Test", "Fx"}; }
  std::unique_ptr<tarnic::Processor> CreateProcessor() override {
    return std::make_unique<plainProcessor>();
  }
};

}  // namespace

// All recorders have the parameters 0, 1 and 2, whatever their buses; ProcessAudio and the state
// tests rely on these ids.
recorder::recorder(recorderOptions opt) : base_(busesFor(opt)) {
  for (uint32_t id = 0; id < 3; ++id) {
    auto p = param::New(id, "P" + std::to_string(id)).Build();
    if (support::Error err = base_.GetParameters()->AddOwned(std::move(p))) {
      throw std::runtime_error(err.message());
    }
  }
  (void)opt;
}

support::Error recorder::Initialize(double sampleRate, int32_t maxBlockSize) {
  return base_.Initialize(sampleRate, maxBlockSize);
}

// Copies what it is given into a call record, fills the output with 1.0 and sends the events in
// emit. The record grows vectors on each block, so this processor does allocate while processing.
void recorder::ProcessAudio(process::Context& ctx) {
  // Thrown before anything is recorded, so a failed block adds no entry to calls and leaves the
  // output unwritten.
  if (throwInProcess) throw std::runtime_error("process exploded");
  call c;
  // The SSE control and status register as it is during the call, including the bits for rounding
  // and denormal handling.
  c.controlWord = _mm_getcsr();
  c.numSamples = ctx.NumSamples();
  c.inputs = ctx.Input.size();
  c.outputs = ctx.Output.size();
  // Read inside the call, so the record shows the values in force while this block ran and not
  // those set later.
  for (uint32_t id = 0; id < 3; ++id) c.params.push_back(GetParameters()->Get(id)->GetNormalized());
  ctx.Events().AppendInputEvents(c.events);
  c.transport = ctx.Transport;
  if (ctx.Buses != nullptr) {
    for (const process::BusBuffers& b : ctx.Buses->InputBuses)
      c.inputBusChannels.push_back(b.Channels.size());
  }
  // firstInput keeps its initial value when there is no channel or no sample to read.
  if (!ctx.Input.empty() && ctx.Input.Length > 0) c.firstInput = ctx.Input[0][0];
  for (size_t ch = 0; ch < ctx.Output.size(); ++ch) {
    for (int64_t i = 0; i < ctx.Output.Length; ++i) ctx.Output[ch][i] = 1.0f;
  }
  for (const midi::Event& e : emit) ctx.Events().AddOutputEvent(e);
  calls.push_back(std::move(c));
}

support::Error recorder::Terminate() {
  // Counted before the refusal, so failed attempts show up in both counters.
  ++terminateCalls;
  ++g_terminations;
  if (failTerminate) return support::newError("terminate refused");
  return {};
}

recorder* lastRecorder() { return g_last; }
int totalTerminations() { return g_terminations; }

// Registers the classes on the first call and returns the same ids from then on, so each test can
// call it without registering a class twice. If registration throws, call_once lets the next call
// try again.
const classes& registerTestClasses() {
  static classes ids;
  static std::once_flag once;
  std::call_once(once, [] {
    std::vector<std::shared_ptr<tarnic::Plugin>> plugins = {
        std::make_shared<plainPlugin>(),
        std::make_shared<recorderPlugin>("test.recorder.events",
                                         recorderOptions{true, false, true}),
        std::make_shared<recorderPlugin>("test.recorder.aux", recorderOptions{false, true, false}),
        std::make_shared<recorderPlugin>("test.recorder.auxout",
                                         recorderOptions{false, false, false, true}),
    };
    if (support::Error err = tarnic::RegisterClasses(plugins))
      throw std::runtime_error(err.message());
    // The ids are taken by position, so the order of the plugins list above must match these
    // lines.
    ids.plain = plugins[0]->GetInfo().UID();
    ids.events = plugins[1]->GetInfo().UID();
    ids.aux = plugins[2]->GetInfo().UID();
    ids.auxOutput = plugins[3]->GetInfo().UID();
  });
  return ids;
}

// --- instance ---

instance::instance(const std::array<uint8_t, 16>& cid) {
  // Creation gives one reference and each of the two queries adds one; the destructor gives all
  // three back. A failed creation throws before there is anything to release.
  comp = tarnic::CoreCreateInstance(cid.data());
  if (comp == nullptr) throw std::runtime_error("createInstance failed");
  void* obj = nullptr;
  comp->vtbl->queryInterface(comp, vst3::IAudioProcessor_iid.bytes, &obj);
  audio = static_cast<vst3::IAudioProcessor*>(obj);
  comp->vtbl->queryInterface(comp, vst3::IEditController_iid.bytes, &obj);
  ctrl = static_cast<vst3::IEditController*>(obj);
  // Only the number is copied, and it holds no reference: it resolves for as long as the object is
  // alive.
  handle = reinterpret_cast<bridge::Component*>(comp)->coreComponent;
}

instance::~instance() {
  if (ctrl) ctrl->vtbl->release(ctrl);
  if (audio) audio->vtbl->release(audio);
  if (comp) comp->vtbl->release(comp);
}

// Looks the handle up on each call, so the pointer is current but must not be kept beyond the life
// of the instance.
tarnic::componentImpl* instance::core() const {
  return tarnic::implOf(tarnic::getComponent(handle));
}

process::Context* instance::context() const { return core()->currentContext(); }

// Always asks for realtime and 32-bit samples; a test that wants another sample size fills its own
// ProcessSetup.
vst3::tresult instance::setup(int32_t maxBlock, double rate) {
  vst3::ProcessSetup s{};
  s.processMode = vst3::kRealtime;
  s.symbolicSampleSize = vst3::kSample32;
  s.maxSamplesPerBlock = maxBlock;
  s.sampleRate = rate;
  return audio->vtbl->setupProcessing(audio, &s);
}

// The order is the one a host follows, and the first step that fails stops the rest and throws.
void instance::start(int32_t maxBlock, double rate) {
  if (comp->vtbl->initialize(comp, nullptr) != vst3::kResultOk ||
      setup(maxBlock, rate) != vst3::kResultOk ||
      comp->vtbl->setActive(comp, 1) != vst3::kResultOk ||
      audio->vtbl->setProcessing(audio, 1) != vst3::kResultOk) {
    throw std::runtime_error("start failed");
  }
}

// Sends one block with one bus each way, even for classes with an aux bus. Arguments passed as
// null reach the processor as absent, and sampleSize may differ from the one set up, to test the
// refusal.
vst3::tresult instance::process(stereoBlock& block, int32_t frames,
                                vst3::IParameterChanges* changes, vst3::IEventList* in,
                                vst3::IEventList* out, vst3::ProcessContext* pc,
                                int32_t sampleSize) {
  vst3::ProcessData d{};
  d.processMode = vst3::kRealtime;
  d.symbolicSampleSize = sampleSize;
  d.numSamples = frames;
  d.numInputs = 1;
  d.numOutputs = 1;
  d.inputs = &block.inBus;
  d.outputs = &block.outBus;
  d.inputParameterChanges = changes;
  d.inputEvents = in;
  d.outputEvents = out;
  d.processContext = pc;
  return audio->vtbl->process(audio, &d);
}

}  // namespace comptest
