// Every instance entry against a processor that observes host calls: the
// call it reports, and what its guard makes of a fatal error raised inside
// it (here: by the observer), with the instance still usable afterwards.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/component_object.h"
#include "bridge/core_memory_stream.h"
#include "bridge/factory_object.h"
#include "framework/bus/configuration.h"
#include "framework/param/builder.h"
#include "framework/process/base_processor.h"
#include "hostcalls/host_calls.h"
#include "tarnic/api/plugin.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/class_registry.h"
#include "tarnic/instances/handles.h"
#include "vst3/controller_interfaces.h"
#include "vst3/factory_interfaces.h"
#include "vst3/processor_interfaces.h"

namespace {

using tarnic::Handle;

class observedProcessor final : public tarnic::Processor, public tarnic::HostCallObserver {
 public:
  observedProcessor()
      : base_(bus::NewBuilder().WithStereoInput("In").WithStereoOutput("Out").MustBuild()) {
    gain_ = param::New(0, "Gain").Range(0, 100).Default(25).Build();
    base_.Parameters()->Add(gain_.get());
  }

  bus::Configuration* GetBuses() override { return base_.GetBuses(); }
  param::Registry* GetParameters() override { return base_.GetParameters(); }
  int32_t GetLatencySamples() override { return 7; }
  int32_t GetTailSamples() override { return 9; }
  support::Error Initialize(double rate, int32_t block) override {
    return base_.Initialize(rate, block);
  }
  void ProcessAudio(process::Context&) override {}
  support::Error SetActive(bool active) override { return base_.SetActive(active); }

  void ObserveHostCall(const tarnic::HostCall& call) override {
    calls.push_back(call);
    if (call.Method == throwOn) throw std::runtime_error("observer: " + call.Method);
  }

  std::vector<tarnic::HostCall> calls;
  std::string throwOn;

 private:
  process::BaseProcessor base_;
  std::unique_ptr<param::Parameter> gain_;
};

observedProcessor* lastProcessor = nullptr;

class observedPlugin final : public tarnic::Plugin {
 public:
  tarnic::Info GetInfo() const override {
    tarnic::Info info;
    info.ID = "test.tarnic.observed";
    info.Name = "Observed";
    return info;
  }
  std::unique_ptr<tarnic::Processor> CreateProcessor() override {
    auto p = std::make_unique<observedProcessor>();
    lastProcessor = p.get();
    return p;
  }
};

// One instance, initialised, set up, active and processing.
struct instance {
  vst3::IComponent* object = nullptr;
  Handle h = 0;
  observedProcessor* processor = nullptr;

  instance() {
    const auto cid = observedPlugin().GetInfo().UID();
    object = tarnic::CoreCreateInstance(cid.data());
    if (!object) return;
    h = reinterpret_cast<bridge::Component*>(object)->coreComponent;
    processor = lastProcessor;
    vst3::ProcessSetup setup{vst3::kRealtime, vst3::kSample32, 64, 48000};
    EXPECT_EQ(tarnic::CoreComponentInitialize(h, nullptr), 0);
    EXPECT_EQ(tarnic::CoreAudioSetupProcessing(h, &setup), 0);
    EXPECT_EQ(tarnic::CoreComponentSetActive(h, true), 0);
    EXPECT_EQ(tarnic::CoreAudioSetProcessing(h, true), 0);
    processor->calls.clear();
  }
  ~instance() {
    if (object) object->vtbl->release(object);
  }
};

// A memory stream holding the instance's component state, at position 0.
struct stateStream {
  bridge::CoreMemoryStream* s = bridge::coreMemStreamNew(1);
  explicit stateStream(Handle h) {
    EXPECT_EQ(tarnic::CoreComponentGetState(h, stream()), 0);
    tarnic::stream_seek(stream(), 0, vst3::kIBSeekSet, nullptr);
  }
  ~stateStream() { bridge::coreMemStreamRelease(s); }
  vst3::IBStream* stream() const { return bridge::asIBStream(s); }
  int64_t size() const { return s->size; }
};

// One parameter queue with one point: id 0 at offset 3, value 0.5.
struct oneChange {
  vst3::IParameterChanges changes{&changesVtbl};
  vst3::IParamValueQueue queue{&queueVtbl};

  static oneChange* of(void* self, bool isQueue) {
    auto* base = static_cast<char*>(self) - (isQueue ? offsetof(oneChange, queue) : 0);
    return reinterpret_cast<oneChange*>(base);
  }
  static vst3::tresult query(void*, const uint8_t*, void** obj) {
    *obj = nullptr;
    return vst3::kNoInterface;
  }
  static uint32_t one(void*) { return 1; }
  static inline const vst3::IParameterChangesVtbl changesVtbl = {
      query,
      one,
      one,
      [](void*) -> int32_t { return 1; },
      [](void* self, int32_t index) -> vst3::IParamValueQueue* {
        return index == 0 ? &of(self, false)->queue : nullptr;
      },
      [](void*, const uint32_t*, int32_t*) -> vst3::IParamValueQueue* { return nullptr; }};
  static inline const vst3::IParamValueQueueVtbl queueVtbl = {
      query,
      one,
      one,
      [](void*) -> uint32_t { return 0; },
      [](void*) -> int32_t { return 1; },
      [](void*, int32_t index, int32_t* offset, double* value) -> vst3::tresult {
        if (index != 0) return vst3::kResultFalse;
        *offset = 3;
        *value = 0.5;
        return vst3::kResultOk;
      },
      [](void*, int32_t, double, int32_t*) -> vst3::tresult { return vst3::kResultFalse; }};
};

// Eight stereo frames in and out, with the change above.
struct block {
  float in[2][8] = {}, out[2][8] = {};
  float* inPtrs[2] = {in[0], in[1]};
  float* outPtrs[2] = {out[0], out[1]};
  vst3::AudioBusBuffers inBus{}, outBus{};
  oneChange change;
  vst3::ProcessData data{};
  block() {
    inBus.numChannels = outBus.numChannels = 2;
    inBus.channelBuffers32 = inPtrs;
    outBus.channelBuffers32 = outPtrs;
    data.processMode = vst3::kRealtime;
    data.symbolicSampleSize = vst3::kSample32;
    data.numSamples = 8;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    data.inputParameterChanges = &change.changes;
  }
};

// A host component handler; only its reference count is used here.
struct fakeHandler {
  const vst3::FUnknownVtbl* vtbl = &handlerVtbl;
  static uint32_t one(void*) { return 1; }
  static vst3::tresult query(void*, const uint8_t*, void** obj) {
    *obj = nullptr;
    return vst3::kNoInterface;
  }
  static inline const vst3::FUnknownVtbl handlerVtbl = {query, one, one};
};

struct entryCase {
  const char* entry;                      // the guard's operation name
  std::function<double(instance&)> call;  // the entry's result as a number
  tarnic::HostCall reported;              // first report with this Method
  double result;                          // normal result
  double afterFatal;                      // result when a fatal error is raised inside
};

TEST(InstanceEntries, ReportTheHostCallAndGuardFatalErrors) {
  ASSERT_FALSE(tarnic::RegisterClasses({std::make_shared<observedPlugin>()}));
  int64_t stateSize = 0;
  {
    instance probe;
    ASSERT_TRUE(probe.object);
    stateSize = stateStream(probe.h).size();
    ASSERT_GT(stateSize, 0);
  }
  fakeHandler handler;
  const uint64_t stereo = 0x3;

  const entryCase cases[] = {
      {"CoreComponentInitialize",
       [](instance& i) { return tarnic::CoreComponentInitialize(i.h, nullptr); },
       {"IComponent.initialize"},
       0,
       0},
      {"CoreComponentTerminate",
       [](instance& i) { return tarnic::CoreComponentTerminate(i.h); },
       {"IComponent.terminate"},
       0,
       1},
      {"CoreComponentGetControllerClassId",
       [](instance& i) {
         uint8_t id[16];
         std::memset(id, 0xAA, sizeof id);
         tarnic::CoreComponentGetControllerClassId(i.h, id);
         return double(id[0]);
       },
       {"IComponent.getControllerClassId"},
       0,
       0xAA},
      {"CoreComponentSetIoMode",
       [](instance& i) { return tarnic::CoreComponentSetIoMode(i.h, 2); },
       {"IComponent.setIoMode", {2, 0, 0}},
       0,
       1},
      {"CoreComponentGetBusCount",
       [](instance& i) { return tarnic::CoreComponentGetBusCount(i.h, 0, 1); },
       {"IComponent.getBusCount", {0, 1, 0}},
       1,
       0},
      {"CoreComponentGetBusInfo",
       [](instance& i) {
         vst3::BusInfo info{};
         return tarnic::CoreComponentGetBusInfo(i.h, 0, 1, 0, &info);
       },
       {"IComponent.getBusInfo", {0, 1, 0}},
       0,
       1},
      {"CoreComponentGetBusInfo",
       [](instance& i) { return tarnic::CoreComponentGetBusInfo(i.h, 0, 0, 0, nullptr); },
       {"IComponent.getBusInfo", {0, 0, 0}},
       1,
       1},
      {"CoreComponentActivateBus",
       [](instance& i) { return tarnic::CoreComponentActivateBus(i.h, 0, 0, 0, true); },
       {"IComponent.activateBus", {0, 0, 0}, 1.0},
       0,
       1},
      {"CoreComponentSetActive",
       [](instance& i) { return tarnic::CoreComponentSetActive(i.h, false); },
       {"IComponent.setActive", {0, 0, 0}},
       0,
       1},
      {"CoreComponentSetState",
       [](instance& i) { return tarnic::CoreComponentSetState(i.h, stateStream(i.h).stream()); },
       {"IComponent.setState", {stateSize, 0, 0}},
       0,
       1},
      {"CoreComponentGetState",
       [](instance& i) {
         bridge::CoreMemoryStream* s = bridge::coreMemStreamNew(1);
         vst3::tresult r = tarnic::CoreComponentGetState(i.h, bridge::asIBStream(s));
         bridge::coreMemStreamRelease(s);
         return r;
       },
       {"IComponent.getState"},
       0,
       1},
      {"CoreAudioSetBusArrangements",
       [&](instance& i) {
         uint64_t in = stereo, out = stereo;
         return tarnic::CoreAudioSetBusArrangements(i.h, &in, 1, &out, 1);
       },
       {"IAudioProcessor.setBusArrangements", {1, 1, 0}},
       0,
       1},
      {"CoreAudioGetBusArrangement",
       [](instance& i) {
         uint64_t arr = 0;
         return tarnic::CoreAudioGetBusArrangement(i.h, 1, 0, &arr);
       },
       {"IAudioProcessor.getBusArrangement", {1, 0, 0}},
       0,
       1},
      {"CoreAudioGetBusArrangement",
       [](instance& i) { return tarnic::CoreAudioGetBusArrangement(i.h, 0, 0, nullptr); },
       {"IAudioProcessor.getBusArrangement", {0, 0, 0}},
       1,
       1},
      {"CoreAudioCanProcessSampleSize",
       [](instance& i) { return tarnic::CoreAudioCanProcessSampleSize(i.h, 0); },
       {"IAudioProcessor.canProcessSampleSize", {0, 0, 0}},
       0,
       1},
      {"CoreAudioGetLatencySamples",
       [](instance& i) { return tarnic::CoreAudioGetLatencySamples(i.h); },
       {"IAudioProcessor.getLatencySamples"},
       7,
       0},
      {"CoreAudioSetupProcessing",
       [](instance& i) {
         vst3::ProcessSetup setup{vst3::kOffline, vst3::kSample32, 256, 44100};
         return tarnic::CoreAudioSetupProcessing(i.h, &setup);
       },
       {"IAudioProcessor.setupProcessing", {256, vst3::kOffline, vst3::kSample32}, 44100},
       0,
       1},
      {"CoreAudioSetProcessing",
       [](instance& i) { return tarnic::CoreAudioSetProcessing(i.h, false); },
       {"IAudioProcessor.setProcessing", {0, 0, 0}},
       0,
       1},
      {"CoreAudioProcess",
       [](instance& i) {
         block b;
         return tarnic::CoreAudioProcess(i.h, &b.data);
       },
       {"IAudioProcessor.process", {8, 1, 1}},
       0,
       0},
      {"CoreAudioProcess",
       [](instance& i) {
         block b;
         return tarnic::CoreAudioProcess(i.h, &b.data);
       },
       {"IAudioProcessor.process.parameter", {0, 3, 0}, 0.5},
       0,
       0},
      {"CoreAudioGetTailSamples",
       [](instance& i) { return tarnic::CoreAudioGetTailSamples(i.h); },
       {"IAudioProcessor.getTailSamples"},
       9,
       0},
      {"CoreEditControllerGetParameterCount",
       [](instance& i) { return tarnic::CoreEditControllerGetParameterCount(i.h); },
       {"IEditController.getParameterCount"},
       1,
       0},
      {"CoreEditControllerGetParameterInfo",
       [](instance& i) {
         vst3::ParameterInfo info{};
         return tarnic::CoreEditControllerGetParameterInfo(i.h, 0, &info);
       },
       {"IEditController.getParameterInfo", {0, 0, 0}},
       0,
       1},
      {"CoreEditControllerGetParamStringByValue",
       [](instance& i) {
         char16_t text[128];
         return tarnic::CoreEditControllerGetParamStringByValue(i.h, 0, text, 0.25);
       },
       {"IEditController.getParamStringByValue", {0, 0, 0}, 0.25},
       0,
       1},
      {"CoreEditControllerGetParamValueByString",
       [](instance& i) {
         double v = -1;
         return tarnic::CoreEditControllerGetParamValueByString(i.h, 0, u"50", &v);
       },
       {"IEditController.getParamValueByString", {0, 0, 0}},
       0,
       1},
      {"CoreEditControllerNormalizedParamToPlain",
       [](instance& i) { return tarnic::CoreEditControllerNormalizedParamToPlain(i.h, 0, 0.5); },
       {"IEditController.normalizedParamToPlain", {0, 0, 0}, 0.5},
       50,
       0},
      {"CoreEditControllerPlainParamToNormalized",
       [](instance& i) { return tarnic::CoreEditControllerPlainParamToNormalized(i.h, 0, 75); },
       {"IEditController.plainParamToNormalized", {0, 0, 0}, 75},
       0.75,
       0},
      {"CoreEditControllerGetParamNormalized",
       [](instance& i) { return tarnic::CoreEditControllerGetParamNormalized(i.h, 0); },
       {"IEditController.getParamNormalized", {0, 0, 0}, 0.25},
       0.25,
       0},
      {"CoreEditControllerSetParamNormalized",
       [](instance& i) { return tarnic::CoreEditControllerSetParamNormalized(i.h, 0, 0.75); },
       {"IEditController.setParamNormalized", {0, 0, 0}, 0.75},
       0,
       1},
      {"CoreEditControllerSetComponentState",
       [](instance& i) {
         return tarnic::CoreEditControllerSetComponentState(i.h, stateStream(i.h).stream());
       },
       {"IEditController.setComponentState"},
       0,
       1},
      {"CoreEditControllerSetState",
       [](instance& i) {
         return tarnic::CoreEditControllerSetState(i.h, stateStream(i.h).stream());
       },
       {"IEditController.setState"},
       0,
       1},
      {"CoreEditControllerGetState",
       [](instance& i) {
         bridge::CoreMemoryStream* s = bridge::coreMemStreamNew(1);
         vst3::tresult r = tarnic::CoreEditControllerGetState(i.h, bridge::asIBStream(s));
         bridge::coreMemStreamRelease(s);
         return r;
       },
       {"IEditController.getState"},
       0,
       1},
      {"CoreEditControllerSetComponentHandler",
       [&](instance& i) {
         return tarnic::CoreEditControllerSetComponentHandler(
             i.h, reinterpret_cast<vst3::IComponentHandler*>(&handler));
       },
       {"IEditController.setComponentHandler", {1, 0, 0}},
       0,
       1},
      {"CoreEditControllerSetComponentHandler",
       [](instance& i) { return tarnic::CoreEditControllerSetComponentHandler(i.h, nullptr); },
       {"IEditController.setComponentHandler", {0, 0, 0}},
       0,
       1},
  };

  for (size_t n = 0; n < std::size(cases); ++n) {
    const entryCase& c = cases[n];
    SCOPED_TRACE(testing::Message() << "case " << n << ": " << c.reported.Method);
    instance inst;
    ASSERT_TRUE(inst.object);
    const std::string& method = c.reported.Method;

    EXPECT_EQ(c.call(inst), c.result) << "normal result";
    const tarnic::HostCall* seen = nullptr;
    for (const tarnic::HostCall& call : inst.processor->calls) {
      if (call.Method == method) {
        seen = &call;
        break;
      }
    }
    EXPECT_NE(seen, nullptr) << "not reported";
    if (seen == nullptr) continue;
    EXPECT_EQ(seen->Int, c.reported.Int);
    EXPECT_EQ(seen->Float, c.reported.Float);

    inst.processor->throwOn = method;
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.call(inst), c.afterFatal) << "result after a fatal error";
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string head =
        std::string("tarnic: panic in ") + c.entry + ": observer: " + method + "\n";
    EXPECT_EQ(log.rfind(head, 0), 0u) << log;

    inst.processor->throwOn.clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.call(inst), c.result) << "the instance stays usable";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
}

Handle handleOf(void* componentFace) {
  return reinterpret_cast<bridge::Component*>(componentFace)->coreComponent;
}

TEST(FactoryCreateInstance, GivesTheAskedFaceOrReleasesTheInstance) {
  ASSERT_FALSE(tarnic::RegisterClasses({std::make_shared<observedPlugin>()}));
  const auto cid = observedPlugin().GetInfo().UID();
  vst3::IPluginFactory* f = tarnic::tarnicGetPluginFactory();
  ASSERT_NE(f, nullptr);

  void* component = nullptr;
  ASSERT_EQ(f->vtbl->createInstance(f, cid.data(), vst3::IComponent_iid.bytes, &component), 0);
  const Handle first = handleOf(component);
  ASSERT_NE(tarnic::getComponent(first), nullptr);

  // The controller is a face of the same object, not an object of its own.
  void* controller = nullptr;
  ASSERT_EQ(f->vtbl->createInstance(f, cid.data(), vst3::IEditController_iid.bytes, &controller),
            0);
  auto* ec = static_cast<vst3::IEditController*>(controller);
  void* back = nullptr;
  ASSERT_EQ(ec->vtbl->queryInterface(ec, vst3::IComponent_iid.bytes, &back), 0);
  EXPECT_EQ(controller, &static_cast<bridge::Component*>(back)->editController);
  const Handle second = handleOf(back);
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(ec->vtbl->getParameterCount(ec), 1);
  auto* unknown = static_cast<vst3::FUnknown*>(back);
  EXPECT_EQ(unknown->vtbl->release(unknown), 1u);
  EXPECT_EQ(ec->vtbl->release(ec), 0u);
  EXPECT_EQ(tarnic::getComponent(second), nullptr);

  // A face the component lacks: nothing handed out and the instance is gone.
  void* obj = f;
  EXPECT_EQ(f->vtbl->createInstance(f, cid.data(), vst3::IPluginFactory_iid.bytes, &obj), -1);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(tarnic::getComponent(second + 1), nullptr);

  void* next = nullptr;
  ASSERT_EQ(f->vtbl->createInstance(f, cid.data(), vst3::IComponent_iid.bytes, &next), 0);
  EXPECT_EQ(handleOf(next), second + 2);
  for (void* c : {component, next}) {
    auto* u = static_cast<vst3::FUnknown*>(c);
    EXPECT_EQ(u->vtbl->release(u), 0u);
  }
  EXPECT_EQ(tarnic::getComponent(first), nullptr);
  f->vtbl->release(f);
}

}  // namespace
