// Resident memory and time under churn, as hosts and scanners cause it: many
// instances created, initialised and released in one load of the bundle, and
// the bundle loaded and unloaded over and over. Each case runs once (the
// counters are the result, not the wall time); both full sizes take seconds.
//
// Counters: rss_growth_MB; per_instance_us_first, per_instance_us_last (the
// first and the last thousand instances) and last_over_first; per load
// cycle rss_growth_per_cycle_KB and heap_growth_per_cycle_B.
//
// The process keeps 16 MiB at the top of its heap (M_TOP_PAD), as a busy
// host's heap would: with the allocator's defaults the top is handed back to
// the kernel at every release, so each instance's buffers (about 1.1 MB,
// zero-filled) come back as fresh pages, and those page faults (about
// 300 us per instance here) would swamp what the module itself costs.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "host/module.h"
#include "vst3/component_interfaces.h"
#include "vst3/factory_interfaces.h"

namespace {

constexpr int64_t kBatch = 1000;

[[maybe_unused]] const bool heapTopKept = mallopt(M_TOP_PAD, 16 << 20) == 1;

int64_t residentBytes() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return resident * sysconf(_SC_PAGESIZE);
}

int64_t heapInUse() {
  struct mallinfo2 mi = mallinfo2();
  return static_cast<int64_t>(mi.uordblks + mi.hblkhd);
}

std::unique_ptr<host::Module> load(benchmark::State& state) {
  std::unique_ptr<host::Module> m;
  if (support::Error err = host::Module::Load(CORVEL_BUNDLE_DIR, &m)) {
    state.SkipWithError(err.message().c_str());
    return nullptr;
  }
  return m;
}

// One instance of the main class: created, initialised, released.
bool churnOne(const host::Module& m) {
  vst3::IPluginFactory* f = m.factory();
  void* obj = nullptr;
  if (f->vtbl->createInstance(f, m.classes().at(0).cid.data(), vst3::IComponent_iid.bytes, &obj) !=
      vst3::kResultOk) {
    return false;
  }
  auto* comp = static_cast<vst3::IComponent*>(obj);
  bool ok = comp->vtbl->initialize(comp, nullptr) == vst3::kResultOk;
  comp->vtbl->release(comp);
  return ok;
}

void BM_InstanceChurn(benchmark::State& state) {
  const int64_t count = state.range(0);
  for (auto _ : state) {
    auto m = load(state);
    if (!m) return;
    const int64_t before = residentBytes();
    double firstUs = 0, lastUs = 0;
    for (int64_t done = 0; done < count; done += kBatch) {
      const int64_t batch = std::min(kBatch, count - done);
      auto start = std::chrono::steady_clock::now();
      for (int64_t i = 0; i < batch; ++i) {
        if (!churnOne(*m)) {
          state.SkipWithError("instance not created or not initialised");
          return;
        }
      }
      std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
      const double perInstance = took.count() / static_cast<double>(batch);
      if (done == 0) firstUs = perInstance;
      lastUs = perInstance;
    }
    state.counters["rss_growth_MB"] = static_cast<double>(residentBytes() - before) / 1048576.0;
    state.counters["per_instance_us_first"] = firstUs;
    state.counters["per_instance_us_last"] = lastUs;
    state.counters["last_over_first"] = lastUs / firstUs;
  }
}
BENCHMARK(BM_InstanceChurn)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Load, factory, one instance, release, unload: a scanner's visit.
bool visit(benchmark::State& state) {
  auto m = load(state);
  if (!m || !churnOne(*m)) return false;
  m.reset();
  // Still mapped after dlclose means the module can no longer unload, and
  // every figure below would be meaningless.
  void* still = dlopen(CORVEL_BUNDLE_LIBRARY, RTLD_LAZY | RTLD_NOLOAD);
  if (still != nullptr) {
    dlclose(still);
    state.SkipWithError("the module stayed loaded after dlclose");
    return false;
  }
  return true;
}

void BM_LoadUnloadCycles(benchmark::State& state) {
  const int64_t cycles = state.range(0);
  for (auto _ : state) {
    // The loader's and the allocator's first-time costs are not the module's.
    for (int i = 0; i < 5; ++i) {
      if (!visit(state)) return;
    }
    const int64_t rss = residentBytes(), heap = heapInUse();
    for (int64_t i = 0; i < cycles; ++i) {
      if (!visit(state)) return;
    }
    const double n = static_cast<double>(cycles);
    state.counters["rss_growth_MB"] = static_cast<double>(residentBytes() - rss) / 1048576.0;
    state.counters["rss_growth_per_cycle_KB"] =
        static_cast<double>(residentBytes() - rss) / 1024.0 / n;
    state.counters["heap_growth_per_cycle_B"] = static_cast<double>(heapInUse() - heap) / n;
  }
}
BENCHMARK(BM_LoadUnloadCycles)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
