// Audio-path operations of the framework, with the allocations each
// iteration makes reported as the "allocs" counter (expected: 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "framework/param/builder.h"
#include "framework/param/registry.h"
#include "framework/process/process_context.h"
#include "tests/common/alloc_counter.h"

namespace {

// The registry is given raw pointers, and owned keeps the parameters alive behind them. Ids run
// from 0 to count - 1, so an id taken modulo owned.size() names a registered parameter.
struct Params {
  param::Registry reg;
  std::vector<std::unique_ptr<param::Parameter>> owned;
  explicit Params(uint32_t count) {
    for (uint32_t id = 0; id < count; ++id) {
      owned.push_back(param::New(id, "p").Range(0, 100).Build());
      (void)reg.Add(owned.back().get());
    }
  }
};

// `before` must be read after setup, or building the fixtures would be charged to the loop. The
// difference is divided by the iterations: 2000 allocations over 1000 iterations show as 2.
void reportAllocs(benchmark::State& state, uint64_t before) {
  state.counters["allocs"] = benchmark::Counter(
      static_cast<double>(static_cast<uint64_t>(alloctest::allocationCount()) - before),
      benchmark::Counter::kAvgIterations);
}

// 64 changes arriving out of order, sorted, then applied.
void BM_AddSortApply64(benchmark::State& state) {
  Params params(16);
  process::Context ctx(8192, &params.reg);
  uint64_t before = static_cast<uint64_t>(alloctest::allocationCount());
  for (auto _ : state) {
    // Emptying the list first makes each iteration sort the same 64 changes, not a growing pile.
    ctx.ResetParameterChanges();
    for (uint32_t i = 0; i < 64; ++i) {
      // Multiplying by 37 modulo 512 scatters the offsets without repeats: i = 13 gives 481 and i
      // = 14 gives 6, so the sort has real work to do. Each of the 16 ids receives four changes.
      ctx.AddParameterChange(i % 16, (i % 10) / 10.0, static_cast<int64_t>((i * 37) % 512));
    }
    ctx.SortParameterChanges();
    for (const auto& c : ctx.GetParameterChanges()) ctx.ApplyParameterChange(c);
    benchmark::DoNotOptimize(ctx.GetParameterChanges().data());
  }
  reportAllocs(state, before);
}
BENCHMARK(BM_AddSortApply64);

// A full array: further changes coalesce or drop.
void BM_AddIntoFullArray(benchmark::State& state) {
  process::Context ctx(128, nullptr);
  // One change for each of the ids 0 to 127, so no two share an id.
  for (uint32_t i = 0; i < 128; ++i) ctx.AddParameterChange(i, 0, i);
  uint64_t before = static_cast<uint64_t>(alloctest::allocationCount());
  uint32_t id = 0;
  for (auto _ : state) {
    // Ids cycle through 0 to 255: the lower half were added during the fill and the upper half
    // were not, so both kinds of add are timed equally.
    ctx.AddParameterChange(id++ % 256, 0.5, 3);
    benchmark::DoNotOptimize(ctx.CoalescedCount());
  }
  reportAllocs(state, before);
}
BENCHMARK(BM_AddIntoFullArray);

void BM_RegistryGetLocked(benchmark::State& state) {
  Params params(static_cast<uint32_t>(state.range(0)));
  uint64_t before = static_cast<uint64_t>(alloctest::allocationCount());
  uint32_t id = 0;
  for (auto _ : state) {
    // Cycling through the ids spreads the lookups over the whole registry, and none of them
    // misses.
    benchmark::DoNotOptimize(params.reg.Get(id++ % params.owned.size()));
  }
  reportAllocs(state, before);
}
BENCHMARK(BM_RegistryGetLocked)->Arg(6)->Arg(256);

void BM_RegistryAudioLookup(benchmark::State& state) {
  Params params(static_cast<uint32_t>(state.range(0)));
  uint64_t before = static_cast<uint64_t>(alloctest::allocationCount());
  uint32_t id = 0;
  for (auto _ : state) {
    // The same id sequence as the locked lookup, so the difference between the two is the cost of
    // the lookup itself.
    benchmark::DoNotOptimize(params.reg.AudioLookup(id++ % params.owned.size()));
  }
  reportAllocs(state, before);
}
BENCHMARK(BM_RegistryAudioLookup)->Arg(6)->Arg(256);

void BM_EventQueueAdd(benchmark::State& state) {
  midi::EventQueue q;
  uint64_t before = static_cast<uint64_t>(alloctest::allocationCount());
  for (auto _ : state) {
    // Without this the queue would carry events over from one iteration to the next.
    q.Clear();
    // Offsets run 0, 13, 26, 7 and so on, out of order, and each of the 32 values comes up twice
    // in the 64 events.
    for (int32_t i = 0; i < 64; ++i) q.Add(midi::NewNoteOn(0, 60, 100, (i * 13) % 32));
    benchmark::DoNotOptimize(q.Size());
  }
  reportAllocs(state, before);
}
BENCHMARK(BM_EventQueueAdd);

}  // namespace

BENCHMARK_MAIN();
