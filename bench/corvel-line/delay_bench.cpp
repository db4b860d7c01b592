// ns per stereo frame of the delay's ProcessAudio at each instruction-set
// level, beside a plain copy of the same buffers and the frame-by-frame
// reference model. Run with --benchmark_counters_tabular=true.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "framework/process/process_context.h"
#include "plugins/corvel-line/dsp/kernel.h"
#include "plugins/corvel-line/processor.h"
#include "tests/corvel-line/reference_delay.h"

namespace {

using corvelline::dsp::Level;

// Noise in [-1, 1) from a fixed seed, so benchmarks with the same n work on identical input.
struct Buffers {
  explicit Buffers(int64_t n)
      : in{std::vector<float>(n), std::vector<float>(n)},
        out{std::vector<float>(n), std::vector<float>(n)} {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(-1, 1);
    // Both channels draw from one generator: the right gets the n values after the left's, not a
    // copy.
    for (auto& ch : in) std::generate(ch.begin(), ch.end(), [&] { return d(rng); });
  }
  std::vector<float> in[2], out[2];
};

// Feedback 50 %, dry 30 %, wet 70 %: every term of the formulas is live.
constexpr double kFeedback = 0.5, kDry = 0.3, kWet = 0.7;

void setFrames(benchmark::State& state, int64_t n) {
  state.SetItemsProcessed(state.iterations() * n);
  // Rate and invert together give elapsed time divided by total frames. The value is in seconds,
  // which the console prints with an SI suffix: 1,000,000 iterations of 512 frames in 0.512 s give
  // 1e-9, shown as 1n.
  state.counters["ns_per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations() * n),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void processAudio(benchmark::State& state, Level level) {
  const int64_t delay = state.range(0), n = state.range(1);
  // Refusing here reports the row as skipped instead of timing some other level under this level's
  // name.
  if (!corvelline::dsp::ForceLevel(level)) {
    state.SkipWithError("level not supported here");
    return;
  }
  auto proc = corvelline::NewProcessor(false);
  auto& p = *dynamic_cast<corvelline::DelayProcessor*>(proc.get());
  // The length is normalized against 44100: a delay of 441 becomes 0.01 and 44100 becomes 1.0.
  p.Param(corvelline::kDelayLength).SetNormalized(static_cast<double>(delay) / 44100.0);
  p.Param(corvelline::kFeedback).SetNormalized(kFeedback);
  p.Param(corvelline::kDryMix).SetNormalized(kDry);
  p.Param(corvelline::kWetMix).SetNormalized(kWet);
  auto ctx = process::NewContext(static_cast<int32_t>(n), p.GetParameters());
  Buffers b(n);
  float* in[2] = {b.in[0].data(), b.in[1].data()};
  float* out[2] = {b.out[0].data(), b.out[1].data()};
  // The context gets pointers into b, so b has to stay alive and unresized for the whole loop.
  ctx->Input = process::ChannelList{in, n};
  ctx->Output = process::ChannelList{out, n};
  for (auto _ : state) {
    p.ProcessAudio(*ctx);
    // Exposing the output pointers and clobbering memory stops the compiler from dropping writes
    // that nothing reads.
    benchmark::DoNotOptimize(b.out[0].data());
    benchmark::DoNotOptimize(b.out[1].data());
    benchmark::ClobberMemory();
  }
  setFrames(state, n);
  // The forced level is global to the process, so it is undone before the next benchmark runs.
  corvelline::dsp::ResetLevel();
}

void plainCopy(benchmark::State& state) {
  // The delay argument is ignored; the copy takes the same size table so that its rows line up
  // with the others.
  const int64_t n = state.range(1);
  Buffers b(n);
  for (auto _ : state) {
    for (int c = 0; c < 2; ++c) std::copy(b.in[c].begin(), b.in[c].end(), b.out[c].begin());
    benchmark::DoNotOptimize(b.out[0].data());
    benchmark::DoNotOptimize(b.out[1].data());
    benchmark::ClobberMemory();
  }
  setFrames(state, n);
}

void scalarReference(benchmark::State& state) {
  const int64_t delay = state.range(0), n = state.range(1);
  corvelline::testing::ReferenceDelay ref;
  // The same length, feedback and mix as processAudio, so the two can be compared.
  ref.values = {static_cast<double>(delay) / 44100.0, kFeedback, 0, kDry, kWet};
  Buffers b(n);
  for (auto _ : state) {
    ref.process(b.in[0].data(), b.in[1].data(), b.out[0].data(), b.out[1].data(), n);
    benchmark::DoNotOptimize(b.out[0].data());
    benchmark::ClobberMemory();
  }
  setFrames(state, n);
}

// Three delays by three block sizes give nine runs of each benchmark.
void sizes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"delay", "block"});
  for (int64_t delay : {0, 441, 44100}) {
    for (int64_t block : {32, 512, 4096}) b->Args({delay, block});
  }
}

BENCHMARK(plainCopy)->Apply(sizes);
BENCHMARK(scalarReference)->Apply(sizes);
BENCHMARK_CAPTURE(processAudio, scalar, Level::Scalar)->Apply(sizes);
BENCHMARK_CAPTURE(processAudio, sse2, Level::SSE2)->Apply(sizes);
BENCHMARK_CAPTURE(processAudio, avx2, Level::AVX2)->Apply(sizes);
BENCHMARK_CAPTURE(processAudio, fma, Level::FMA)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Added before the run because the context is printed ahead of the results. It names the level
  // detected on this machine, not the one a row forces.
  benchmark::AddCustomContext("delay_level_detected",
                              corvelline::dsp::LevelName(corvelline::dsp::DetectedLevel()));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
