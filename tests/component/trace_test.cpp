// What a host-call observer sees of the component calls, and the latency
// restart of setState, on a processor that observes, changes its latency
// with its custom state and terminates; and the silence of 64-bit output
// buffers, which only an observer's fatal error (reported before the sample
// size is checked) reaches besides processing being off. Its own binary:
// the class list it registers replaces any other.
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
    if (throwOnProcess && call.Method == "IAudioProcessor.process") {
      throw std::runtime_error("observer exploded");
    }
    seen.push_back({call.Method, call.Int[0], call.Int[1], call.Int[2], call.Float});
  }

  int32_t latency = 0;
  // A fatal error in process before the sample size is looked at, so a
  // 64-bit block reaches the silence written after it.
  bool throwOnProcess = false;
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

// Silence in 64-bit buffers covers the whole block of every channel of every
// output bus, and nothing past it. The fault it guards against: the block
// zeroed with the 32-bit sample size, so the host plays the stale second
// half.
TEST(ProcessSilence, SixtyFourBitOutputsAreSilentOverTheWholeBlock) {
  constexpr int32_t kFrames = 64;
  constexpr size_t kGuard = 8;  // samples past the block the host still owns
  struct Case {
    const char* what;
    bool processing;
    bool fatal;
  };
  const Case cases[] = {
      {"processing off", false, false},
      {"a caught fatal error", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    observed in;
    ASSERT_EQ(in.comp->vtbl->initialize(in.comp, nullptr), vst3::kResultOk);
    ASSERT_EQ(in.setup(kFrames), vst3::kResultOk);
    ASSERT_EQ(in.comp->vtbl->setActive(in.comp, 1), vst3::kResultOk);
    if (c.processing) {
      ASSERT_EQ(in.audio->vtbl->setProcessing(in.audio, 1), vst3::kResultOk);
    }
    in.proc->throwOnProcess = c.fatal;

    std::vector<double> in64[2], out64[2][2];
    double* inPtrs[2];
    double* outPtrs[2][2];
    vst3::AudioBusBuffers inBus{}, outBus[2]{};
    for (int ch = 0; ch < 2; ++ch) {
      in64[ch].assign(kFrames, 0.5);
      inPtrs[ch] = in64[ch].data();
      for (int b = 0; b < 2; ++b) {
        out64[b][ch].assign(kFrames + kGuard, -7.0);
        outPtrs[b][ch] = out64[b][ch].data();
      }
    }
    inBus.numChannels = 2;
    inBus.channelBuffers64 = inPtrs;
    for (int b = 0; b < 2; ++b) {
      outBus[b].numChannels = 2;
      outBus[b].channelBuffers64 = outPtrs[b];
    }
    vst3::ProcessData d{};
    d.processMode = vst3::kRealtime;
    d.symbolicSampleSize = vst3::kSample64;
    d.numSamples = kFrames;
    d.numInputs = 1;
    d.inputs = &inBus;
    d.numOutputs = 2;  // the second bus is one the effect does not have
    d.outputs = outBus;
    testing::internal::CaptureStderr();
    EXPECT_EQ(in.audio->vtbl->process(in.audio, &d), vst3::kResultOk);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("observer exploded") != std::string::npos, c.fatal) << log;

    for (int b = 0; b < 2; ++b) {
      for (int ch = 0; ch < 2; ++ch) {
        const std::vector<double>& o = out64[b][ch];
        for (size_t i = 0; i < o.size(); ++i) {
          ASSERT_EQ(o[i], i < kFrames ? 0.0 : -7.0)
              << "bus " << b << " channel " << ch << " sample " << i;
        }
      }
    }
  }
}

}  // namespace
}  // namespace comptest
