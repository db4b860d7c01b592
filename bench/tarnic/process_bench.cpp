// The whole process() call as a host makes it: the built bundle loaded with
// dlopen, one instance set up through the standard interfaces with its
// defaults, stereo at 48 kHz, flush-to-zero and denormals-are-zero switched
// on the way many hosts run their audio threads. Every call hands in a
// transport and empty event lists; the cases differ in the parameter
// changes:
//
//   plain   no parameter-change object
//   empty   an object with no queues
//   one     Feedback, two points per block
//   all     all five parameters, two points each
//
// with the two points at the block's first and last frame ("edges") or at
// its first and middle frame ("mid"). The changes are filled once: the
// plug-in only reads them. The clap_ cases are the same calls through the
// built .clap file: the same plain values as PARAM_VALUE events (none for
// plain and empty), a transport, in place off. The lv2_ cases run the built
// LV2 bundle through lilv: plain with the controls left alone, and
// one_each_block with Feedback moved between the two values every call (LV2
// changes controls only between calls). Run with
// --benchmark_counters_tabular=true.
#include <benchmark/benchmark.h>
#include <xmmintrin.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/tarnic/loaded_bundle.h"
#include "clap/process.h"
#include "host/clap/clap_events.h"
#include "host/clap/clap_host.h"
#include "host/clap/clap_instance.h"
#include "host/clap/clap_module.h"
#include "host/class_selection.h"
#include "host/driver.h"
#include "host/event_list.h"
#include "host/lv2/lv2_instance.h"
#include "host/lv2/lv2_world.h"
#include "host/module.h"
#include "host/parameter_changes.h"
#include "host/transport.h"

namespace {

// Frames per second and ns per frame, the same for every format's case.
void countFrames(benchmark::State& state, int64_t n) {
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

using benchbundle::bundle;
using benchbundle::FlushToZero;

enum class Changes { Plain, Empty, One, All };
enum class Points { Edges, Mid };

// Two values per parameter, both live: the delay moves by one sample, the
// switch stays off, the gains move by a few percent.
struct Automation {
  uint32_t id;
  double first, second;
};
constexpr Automation kAutomation[] = {
    {1, 0.30, 0.35},                    // Feedback
    {0, 441 / 44100.0, 442 / 44100.0},  // Delay Length
    {2, 0.0, 0.0},                      // Invert Feedback
    {3, 0.20, 0.25},                    // Dry Mix
    {4, 0.80, 0.75},                    // Wet Mix
};

void processCall(benchmark::State& state, Changes kind, Points points) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  host::Module* module = bundle();
  if (module == nullptr || module->classes().empty()) {
    state.SkipWithError("the bundle did not load");
    return;
  }
  host::Driver driver(module->factory());
  host::Driver::Config config;
  config.sampleRate = 48000;
  config.maxBlock = n;
  if (support::Error err = driver.start(module->classes()[0].cid.data(), config)) {
    state.SkipWithError(err.message().c_str());
    return;
  }

  std::vector<vst3::AudioBusBuffers> buses[2];
  std::vector<float*> pointers[2][1];
  for (vst3::BusDirection dir : {vst3::kInput, vst3::kOutput}) {
    if (driver.busCount(dir) < 1 || driver.channelCount(dir, 0) != 2) {
      state.SkipWithError("not a stereo effect");
      return;
    }
    pointers[dir][0] = {driver.buffer(dir, 0, 0), driver.buffer(dir, 0, 1)};
    vst3::AudioBusBuffers b{};
    b.numChannels = 2;
    b.channelBuffers32 = pointers[dir][0].data();
    buses[dir].push_back(b);
  }
  uint32_t noise = 0x9E3779B9u;
  for (int c = 0; c < 2; ++c) {
    float* in = driver.buffer(vst3::kInput, 0, c);
    for (int32_t i = 0; i < n; ++i) {
      noise = noise * 1664525u + 1013904223u;
      in[i] = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) - 0.5f;
    }
  }

  host::ObjectRef<host::ParameterChanges> changes = host::ParameterChanges::create(8, 4);
  const int32_t second = points == Points::Edges ? n - 1 : n / 2;
  const size_t automated = kind == Changes::One ? 1 : kind == Changes::All ? 5 : 0;
  for (size_t p = 0; p < automated; ++p) {
    changes->add(kAutomation[p].id, 0, kAutomation[p].first);
    changes->add(kAutomation[p].id, second, kAutomation[p].second);
  }
  host::ObjectRef<host::EventList> inEvents = host::EventList::create(16);
  host::ObjectRef<host::EventList> outEvents = host::EventList::create(16);
  host::Transport transport;
  transport.setSampleRate(48000);
  transport.setPlaying(true);

  vst3::ProcessData data{};
  data.processMode = vst3::kRealtime;
  data.symbolicSampleSize = vst3::kSample32;
  data.numSamples = n;
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = buses[vst3::kInput].data();
  data.outputs = buses[vst3::kOutput].data();
  data.inputParameterChanges = kind == Changes::Plain ? nullptr : changes->changes();
  data.inputEvents = inEvents->list();
  data.outputEvents = outEvents->list();
  data.processContext = transport.context();

  vst3::IAudioProcessor* audio = driver.processor();
  FlushToZero ftz;
  for (int i = 0; i < 64; ++i) audio->vtbl->process(audio, &data);
  for (auto _ : state) {
    if (audio->vtbl->process(audio, &data) != vst3::kResultOk) {
      state.SkipWithError("process failed");
      break;
    }
    benchmark::ClobberMemory();
  }
  countFrames(state, n);
}

host::ClapModule* clapFile() {
  static std::unique_ptr<host::ClapModule> module = [] {
    std::unique_ptr<host::ClapModule> m;
    if (support::Error err = host::ClapModule::Load(CORVEL_CLAP_FILE, &m)) {
      std::fprintf(stderr, "bench: %s\n", err.message().c_str());
    }
    return m;
  }();
  return module.get();
}

// The plain values the normalised ones above stand for.
constexpr Automation kPlainAutomation[] = {
    {1, 30, 35}, {0, 441, 442}, {2, 0, 0}, {3, 20, 25}, {4, 80, 75},
};

void clapProcessCall(benchmark::State& state, Changes kind, Points points) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  host::ClapModule* module = clapFile();
  if (module == nullptr || module->descriptors().empty()) {
    state.SkipWithError("the .clap file did not load");
    return;
  }
  host::ClapHost clapHost;
  std::unique_ptr<host::ClapInstance> instance;
  support::Error err =
      host::ClapInstance::Create(*module, module->descriptors()[0].id, clapHost, &instance);
  if (!err) err = instance->Activate(48000, n, n);
  if (!err) err = instance->StartProcessing();
  if (err) {
    state.SkipWithError(err.message().c_str());
    return;
  }
  std::vector<float> in[2], out[2];
  uint32_t noise = 0x9E3779B9u;
  for (int c = 0; c < 2; ++c) {
    in[c].resize(n);
    out[c].assign(n, 0.0f);
    for (uint32_t i = 0; i < n; ++i) {
      noise = noise * 1664525u + 1013904223u;
      in[c][i] = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) - 0.5f;
    }
  }
  float* inPtrs[2] = {in[0].data(), in[1].data()};
  float* outPtrs[2] = {out[0].data(), out[1].data()};
  clap::audio_buffer inBuf{inPtrs, nullptr, 2, 0, 0};
  clap::audio_buffer outBuf{outPtrs, nullptr, 2, 0, 0};

  host::ClapEventList events(4096, 16);
  const uint32_t second = points == Points::Edges ? n - 1 : n / 2;
  const size_t automated = kind == Changes::One ? 1 : kind == Changes::All ? 5 : 0;
  for (size_t p = 0; p < automated; ++p) {
    clap::event_param_value e =
        host::paramValueEvent(0, kPlainAutomation[p].id, kPlainAutomation[p].first);
    events.push(&e.header);
  }
  for (size_t p = 0; p < automated; ++p) {
    clap::event_param_value e =
        host::paramValueEvent(second, kPlainAutomation[p].id, kPlainAutomation[p].second);
    events.push(&e.header);
  }
  host::ClapEventList outEvents(4096, 16);
  clap::event_transport transport{};
  transport.header = {sizeof transport, 0, clap::CORE_EVENT_SPACE_ID, clap::EVENT_TRANSPORT, 0};
  transport.flags =
      clap::TRANSPORT_HAS_TEMPO | clap::TRANSPORT_IS_PLAYING | clap::TRANSPORT_HAS_SECONDS_TIMELINE;
  transport.tempo = 120;

  clap::process proc{};
  proc.steady_time = 0;
  proc.frames_count = n;
  proc.transport = &transport;
  proc.audio_inputs = &inBuf;
  proc.audio_outputs = &outBuf;
  proc.audio_inputs_count = 1;
  proc.audio_outputs_count = 1;
  proc.in_events = events.input();
  proc.out_events = outEvents.output();

  const clap::plugin* plugin = instance->plugin();
  FlushToZero ftz;
  for (int i = 0; i < 64; ++i) plugin->process(plugin, &proc);
  for (auto _ : state) {
    if (plugin->process(plugin, &proc) == clap::PROCESS_ERROR) {
      state.SkipWithError("process failed");
      break;
    }
    benchmark::ClobberMemory();
  }
  countFrames(state, n);
  (void)instance->StopProcessing();
}

host::Lv2World* lv2World() {
  static std::unique_ptr<host::Lv2World> world = [] {
    std::unique_ptr<host::Lv2World> w;
    if (support::Error err = host::Lv2World::Load(CORVEL_LV2_DIR, &w)) {
      std::fprintf(stderr, "bench: %s\n", err.message().c_str());
    }
    return w;
  }();
  return world.get();
}

void lv2ProcessCall(benchmark::State& state, Changes kind) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  host::Lv2World* world = lv2World();
  if (world == nullptr || world->plugins().empty()) {
    state.SkipWithError("the LV2 bundle did not load");
    return;
  }
  std::unique_ptr<host::Lv2Instance> instance;
  if (support::Error err =
          host::Lv2Instance::Create(*world, world->plugins()[0].uri, 48000, n, &instance)) {
    state.SkipWithError(err.message().c_str());
    return;
  }
  uint32_t noise = 0x9E3779B9u;
  for (uint32_t c = 0; c < 2; ++c) {
    float* in = instance->inputBuffer(c);
    for (uint32_t i = 0; i < n; ++i) {
      noise = noise * 1664525u + 1013904223u;
      in[i] = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) - 0.5f;
    }
  }
  instance->activate();
  FlushToZero ftz;
  for (int i = 0; i < 64; ++i) instance->runConnected(n);
  bool second = false;
  for (auto _ : state) {
    if (kind == Changes::One) {
      second = !second;
      instance->setControl("feedback", static_cast<float>(second ? kPlainAutomation[0].second
                                                                 : kPlainAutomation[0].first));
    }
    instance->runConnected(n);
    benchmark::ClobberMemory();
  }
  countFrames(state, n);
  instance->deactivate();
}

void frames(benchmark::internal::Benchmark* b) {
  b->ArgName("frames");
  for (int64_t n : {32, 64, 512, 4096}) b->Arg(n);
}

BENCHMARK_CAPTURE(processCall, plain, Changes::Plain, Points::Edges)->Apply(frames);
BENCHMARK_CAPTURE(processCall, empty, Changes::Empty, Points::Edges)->Apply(frames);
BENCHMARK_CAPTURE(processCall, one_edges, Changes::One, Points::Edges)->Apply(frames);
BENCHMARK_CAPTURE(processCall, one_mid, Changes::One, Points::Mid)->Apply(frames);
BENCHMARK_CAPTURE(processCall, all_edges, Changes::All, Points::Edges)->Apply(frames);
BENCHMARK_CAPTURE(processCall, all_mid, Changes::All, Points::Mid)->Apply(frames);
BENCHMARK_CAPTURE(clapProcessCall, plain, Changes::Plain, Points::Edges)->Apply(frames);
BENCHMARK_CAPTURE(clapProcessCall, one_edges, Changes::One, Points::Edges)->Apply(frames);
BENCHMARK_CAPTURE(clapProcessCall, one_mid, Changes::One, Points::Mid)->Apply(frames);
BENCHMARK_CAPTURE(clapProcessCall, all_edges, Changes::All, Points::Edges)->Apply(frames);
BENCHMARK_CAPTURE(clapProcessCall, all_mid, Changes::All, Points::Mid)->Apply(frames);
BENCHMARK_CAPTURE(lv2ProcessCall, plain, Changes::Plain)->Apply(frames);
BENCHMARK_CAPTURE(lv2ProcessCall, one_each_block, Changes::One)->Apply(frames);

}  // namespace
