// What a host-call observer sees of the component calls, and the latency
// restart of setState, on a processor that observes, changes its latency
// with its custom state and terminates. Its own binary: the class list it
// registers replaces any other.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/component_object.h"
#include "framework/param/builder.h"
#include "framework/process/base_processor.h"
#include "host/component_handler.h"
#include "host/memory_stream.h"
#include "support/io.h"
#include "tarnic/api/plugin.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/class_registry.h"
#include "tests/component/component_fixture.h"
#include "vst3/component_interfaces.h"
#include "vst3/controller_interfaces.h"
#include "vst3/processor_interfaces.h"

namespace comptest {
namespace {

struct traced {
  std::string method;
  int64_t a = 0, b = 0, c = 0;
  double f = 0;
  bool operator==(const traced&) const = default;
};

std::ostream& operator<<(std::ostream& os, const traced& t) {
  return os << t.method << "(" << t.a << ", " << t.b << ", " << t.c << "; " << t.f << ")";
}

class observing : public tarnic::Processor,
                  public tarnic::HostCallObserver,
                  public tarnic::LatencyChangeProcessor,
                  public tarnic::StatefulProcessor,
                  public tarnic::TerminatingProcessor {
 public:
  observing() {
    if (support::Error err = base_.GetParameters()->AddOwned(param::New(0, "Gain").Build())) {
      throw std::runtime_error(err.message());
    }
  }
  bus::Configuration* GetBuses() override { return base_.GetBuses(); }
  param::Registry* GetParameters() override { return base_.GetParameters(); }
  int32_t GetLatencySamples() override { return latency; }
  int32_t GetTailSamples() override { return 9; }
  support::Error Initialize(double r, int32_t b) override { return base_.Initialize(r, b); }
  void ProcessAudio(process::Context&) override {}
  support::Error SetActive(bool a) override { return base_.SetActive(a); }
  void SetLatencyChangeNotifier(std::function<void()>) override {}
  support::Error SaveCustomState(support::Writer& w) override {
    return support::writeU32(w, static_cast<uint32_t>(latency));
  }
  support::Error LoadCustomState(support::Reader& r) override {
    uint32_t v = 0;
    if (support::Error err = support::readU32(r, v)) return err;
    latency = static_cast<int32_t>(v);
    return {};
  }
  support::Error Terminate() override { return {}; }
  void ObserveHostCall(const tarnic::HostCall& call) override {
    seen.push_back({call.Method, call.Int[0], call.Int[1], call.Int[2], call.Float});
  }

  int32_t latency = 0;
  std::vector<traced> seen;

 private:
  process::BaseProcessor base_;
};

observing* g_last = nullptr;

class observingPlugin : public tarnic::Plugin {
 public:
  tarnic::Info GetInfo() const override { return {"test.observing", "Observing", "1", "T", "Fx"}; }
  std::unique_ptr<tarnic::Processor> CreateProcessor() override {
    auto p = std::make_unique<observing>();
    g_last = p.get();
    return p;
  }
};

const std::array<uint8_t, 16>& observingClass() {
  static const std::array<uint8_t, 16> cid = [] {
    auto plugin = std::make_shared<observingPlugin>();
    if (support::Error err = tarnic::RegisterClasses({plugin})) {
      throw std::runtime_error(err.message());
    }
    return plugin->GetInfo().UID();
  }();
  return cid;
}

// One instance with the component, processor and controller faces.
struct observed : instance {
  observed() : instance(observingClass()), proc(g_last) {}
  std::vector<uint8_t> state() {
    auto s = host::MemoryStream::create();
    if (comp->vtbl->getState(comp, s->stream()) != vst3::kResultOk) return {};
    return s->data();
  }

  observing* proc = nullptr;
};

TEST(ComponentTrace, EachCallIsReportedWithItsArguments) {
  observed in;
  auto saved = host::MemoryStream::create();
  uint64_t stereo = vst3::SpeakerArr::kStereo, arr = 0;
  vst3::BusInfo info{};
  uint8_t cid[16];
  size_t stateBytes = 0;

  struct step {
    const char* what;
    std::function<void()> call;
    std::vector<traced> want;
  };
  const step steps[] = {
      {"initialize",
       [&] { in.comp->vtbl->initialize(in.comp, nullptr); },
       {{"IComponent.initialize"}}},
      {"setIoMode",
       [&] { in.comp->vtbl->setIoMode(in.comp, vst3::kOfflineProcessing); },
       {{"IComponent.setIoMode", 2}}},
      {"getBusCount",
       [&] { in.comp->vtbl->getBusCount(in.comp, vst3::kEvent, vst3::kOutput); },
       {{"IComponent.getBusCount", 1, 1}}},
      {"getBusInfo of a missing bus",
       [&] { in.comp->vtbl->getBusInfo(in.comp, vst3::kAudio, vst3::kOutput, 3, &info); },
       {{"IComponent.getBusInfo", 0, 1, 3}}},
      {"activateBus narrows its state",
       [&] { in.comp->vtbl->activateBus(in.comp, vst3::kAudio, vst3::kOutput, 0, 0x02); },
       {{"IComponent.activateBus", 0, 1, 0, 1.0}}},
      {"activateBus off",
       [&] { in.comp->vtbl->activateBus(in.comp, vst3::kAudio, vst3::kInput, 0, 0); },
       {{"IComponent.activateBus", 0, 0, 0, 0.0}}},
      {"setBusArrangements",
       [&] { in.audio->vtbl->setBusArrangements(in.audio, &stereo, 1, nullptr, 0); },
       {{"IAudioProcessor.setBusArrangements", 1, 0}}},
      {"getBusArrangement",
       [&] { in.audio->vtbl->getBusArrangement(in.audio, vst3::kOutput, 4, &arr); },
       {{"IAudioProcessor.getBusArrangement", 1, 4}}},
      {"canProcessSampleSize",
       [&] { in.audio->vtbl->canProcessSampleSize(in.audio, vst3::kSample64); },
       {{"IAudioProcessor.canProcessSampleSize", 1}}},
      {"getLatencySamples",
       [&] { in.audio->vtbl->getLatencySamples(in.audio); },
       {{"IAudioProcessor.getLatencySamples"}}},
      {"getTailSamples",
       [&] { in.audio->vtbl->getTailSamples(in.audio); },
       {{"IAudioProcessor.getTailSamples"}}},
      {"setActive narrows its state",
       [&] { in.comp->vtbl->setActive(in.comp, 0x10); },
       {{"IComponent.setActive", 1}}},
      {"setActive off", [&] { in.comp->vtbl->setActive(in.comp, 0); }, {{"IComponent.setActive"}}},
      {"getState",
       [&] {
         in.comp->vtbl->getState(in.comp, saved->stream());
         stateBytes = saved->data().size();
       },
       {{"IComponent.getState"}}},
      {"getControllerClassId (core entry)",
       [&] {
         tarnic::CoreComponentGetControllerClassId(
             reinterpret_cast<bridge::Component*>(in.comp)->coreComponent, cid);
       },
       {{"IComponent.getControllerClassId"}}},
      {"terminate", [&] { in.comp->vtbl->terminate(in.comp); }, {{"IComponent.terminate"}}},
  };
  for (const step& s : steps) {
    in.proc->seen.clear();
    s.call();
    EXPECT_EQ(in.proc->seen, s.want) << s.what;
  }

  // setState reports the byte length between the two latency reads.
  ASSERT_GT(stateBytes, 0u);
  in.proc->seen.clear();
  auto again = host::MemoryStream::create(saved->data());
  ASSERT_EQ(in.comp->vtbl->setState(in.comp, again->stream()), vst3::kResultOk);
  const std::vector<traced> want = {{"IAudioProcessor.getLatencySamples"},
                                    {"IComponent.setState", static_cast<int64_t>(stateBytes)},
                                    {"IAudioProcessor.getLatencySamples"}};
  EXPECT_EQ(in.proc->seen, want);

  // The controller face's own initialize and terminate never reach the core.
  in.proc->seen.clear();
  EXPECT_EQ(in.ctrl->vtbl->initialize(in.ctrl, nullptr), vst3::kResultOk);
  EXPECT_EQ(in.ctrl->vtbl->terminate(in.ctrl), vst3::kResultOk);
  EXPECT_EQ(in.comp->vtbl->getControllerClassId(in.comp, cid), vst3::kNotImplemented);
  EXPECT_TRUE(in.proc->seen.empty());
}

TEST(ComponentTrace, SetStateAsksForARestartOnlyWhenTheLatencyChanged) {
  observed a, b;
  a.proc->latency = 64;
  const std::vector<uint8_t> longer = a.state();
  const std::vector<uint8_t> same = b.state();
  ASSERT_FALSE(longer.empty());
  ASSERT_FALSE(same.empty());

  auto handler = host::ComponentHandler::create();
  ASSERT_EQ(b.ctrl->vtbl->setComponentHandler(b.ctrl, handler->handler()), vst3::kResultOk);
  struct {
    const char* what;
    const std::vector<uint8_t>* state;
    int32_t latencyAfter;
    size_t restarts;
  } cases[] = {
      {"same latency", &same, 0, 0},
      {"latency grows", &longer, 64, 1},
      {"latency stays at the new value", &longer, 64, 0},
      {"latency back", &same, 0, 1},
  };
  for (const auto& c : cases) {
    handler->clear();
    auto s = host::MemoryStream::create(*c.state);
    ASSERT_EQ(b.comp->vtbl->setState(b.comp, s->stream()), vst3::kResultOk) << c.what;
    EXPECT_EQ(b.audio->vtbl->getLatencySamples(b.audio), static_cast<uint32_t>(c.latencyAfter))
        << c.what;
    std::vector<host::HandlerCall> calls = handler->calls();
    EXPECT_EQ(calls.size(), c.restarts) << c.what;
    for (const host::HandlerCall& call : calls) {
      EXPECT_EQ(call.kind, host::HandlerCall::Kind::RestartComponent) << c.what;
      EXPECT_EQ(call.flags, vst3::kLatencyChanged) << c.what;
    }
  }

  ASSERT_EQ(b.ctrl->vtbl->setComponentHandler(b.ctrl, nullptr), vst3::kResultOk);
}

}  // namespace
}  // namespace comptest
