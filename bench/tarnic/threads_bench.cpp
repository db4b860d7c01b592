// Many instances on many audio threads, as DAWs run them: the built bundle
// loaded once with dlopen, N instances (N = 1, 2, 4, 8), each processed on
// its own thread pinned to its own core, all starting together. Each
// instance runs stereo at 48 kHz with feedback 50 %, dry 30 %, wet 70 % and a
// 10 ms delay, a transport and empty event lists, flush-to-zero and
// denormals-are-zero on as many hosts run.
//
// Counter ns_per_channel_frame: one instance's cost (its thread's own wall
// time over the frames it processed, both channels counted), averaged over
// the instances. State shared between instances inside the module shows as
// this figure growing with N; separate processes stay flat.
//
// The cores are those the process may run on; the first is left for the
// rest of the machine. Where fewer than N + 1 are allowed the case says so
// and is skipped. Run with --benchmark_counters_tabular=true on a quiet
// machine: other load on the chosen cores shows up as cost.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>
#include <xmmintrin.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bench/tarnic/loaded_bundle.h"
#include "host/driver.h"
#include "host/event_list.h"
#include "host/module.h"
#include "host/parameter_changes.h"
#include "host/transport.h"

namespace {

using benchbundle::bundle;
using benchbundle::FlushToZero;

// The cores this process may use, in order, taken before any thread is
// pinned.
const std::vector<int>& allowedCores() {
  static const std::vector<int> cores = [] {
    std::vector<int> c;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
      for (int i = 0; i < CPU_SETSIZE; ++i) {
        if (CPU_ISSET(i, &set)) c.push_back(i);
      }
    }
    return c;
  }();
  return cores;
}

// Pins the calling thread to one core and puts its former set back after.
class Pinned {
 public:
  explicit Pinned(int core) {
    pthread_getaffinity_np(pthread_self(), sizeof saved_, &saved_);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    ok_ = pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0;
  }
  ~Pinned() { pthread_setaffinity_np(pthread_self(), sizeof saved_, &saved_); }
  bool ok() const { return ok_; }

 private:
  cpu_set_t saved_;
  bool ok_ = false;
};

// Feedback, Dry Mix, Wet Mix and Delay Length (in samples of its range).
struct Setting {
  uint32_t id;
  double value;
};
constexpr Setting kSettings[] = {{1, 0.50}, {3, 0.30}, {4, 0.70}, {0, 480 / 44100.0}};

std::mutex setupMu;  // instances are set up one after another, untimed

void instancesOnThreads(benchmark::State& state) {
  const int threads = state.threads();
  const int32_t n = static_cast<int32_t>(state.range(0));
  const std::vector<int>& cores = allowedCores();
  if (static_cast<int>(cores.size()) < threads + 1) {
    const std::string why = "this machine lets the process use " + std::to_string(cores.size()) +
                            " cores, fewer than " + std::to_string(threads + 1) +
                            " (one per instance and one for the rest)";
    state.SkipWithError(why.c_str());
    return;
  }
  Pinned pin(cores[static_cast<size_t>(state.thread_index()) + 1]);
  if (!pin.ok()) {
    state.SkipWithError("could not pin the thread");
    return;
  }

  host::Module* module = bundle();
  if (module == nullptr || module->classes().empty()) {
    state.SkipWithError("the bundle did not load");
    return;
  }
  std::unique_lock<std::mutex> setup(setupMu);
  host::Driver driver(module->factory());
  host::Driver::Config config;
  config.sampleRate = 48000;
  config.maxBlock = n;
  if (support::Error err = driver.start(module->classes()[0].cid.data(), config)) {
    state.SkipWithError(err.message().c_str());
    return;
  }
  std::vector<vst3::AudioBusBuffers> buses[2];
  std::vector<float*> pointers[2];
  for (vst3::BusDirection dir : {vst3::kInput, vst3::kOutput}) {
    if (driver.busCount(dir) < 1 || driver.channelCount(dir, 0) != 2) {
      state.SkipWithError("not a stereo effect");
      return;
    }
    pointers[dir] = {driver.buffer(dir, 0, 0), driver.buffer(dir, 0, 1)};
    vst3::AudioBusBuffers b{};
    b.numChannels = 2;
    b.channelBuffers32 = pointers[dir].data();
    buses[dir].push_back(b);
  }
  uint32_t noise = 0x9E3779B9u + static_cast<uint32_t>(state.thread_index());
  for (int c = 0; c < 2; ++c) {
    float* in = driver.buffer(vst3::kInput, 0, c);
    for (int32_t i = 0; i < n; ++i) {
      noise = noise * 1664525u + 1013904223u;
      in[i] = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24) - 0.5f;
    }
  }
  host::ObjectRef<host::ParameterChanges> changes = host::ParameterChanges::create(8, 2);
  for (const Setting& s : kSettings) changes->add(s.id, 0, s.value);
  host::ObjectRef<host::EventList> inEvents = host::EventList::create(16);
  host::ObjectRef<host::EventList> outEvents = host::EventList::create(16);
  host::Transport transport;
  transport.setSampleRate(48000);
  transport.setPlaying(true);
  setup.unlock();

  vst3::ProcessData data{};
  data.processMode = vst3::kRealtime;
  data.symbolicSampleSize = vst3::kSample32;
  data.numSamples = n;
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = buses[vst3::kInput].data();
  data.outputs = buses[vst3::kOutput].data();
  data.inputParameterChanges = changes->changes();
  data.inputEvents = inEvents->list();
  data.outputEvents = outEvents->list();
  data.processContext = transport.context();

  vst3::IAudioProcessor* audio = driver.processor();
  FlushToZero ftz;
  audio->vtbl->process(audio, &data);  // the settings
  data.inputParameterChanges = nullptr;
  for (int i = 0; i < 256; ++i) audio->vtbl->process(audio, &data);

  bool failed = false;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    if (audio->vtbl->process(audio, &data) != vst3::kResultOk) failed = true;
    benchmark::ClobberMemory();
  }
  const double ns =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  if (failed) state.SkipWithError("process failed");
  const double channelFrames = static_cast<double>(state.iterations()) * n * 2;
  state.counters["ns_per_channel_frame"] =
      benchmark::Counter(ns / channelFrames, benchmark::Counter::kAvgThreads);
  state.SetItemsProcessed(state.iterations() * n);

  setup.lock();
  driver.stop();
}

BENCHMARK(instancesOnThreads)
    ->ArgName("frames")
    ->Arg(64)
    ->Arg(512)
    ->ThreadRange(1, 8)
    ->UseRealTime()
    ->MinTime(0.5);

}  // namespace
