// The handle lookup every process call starts with: a reader pass (an
// atomic increment and decrement), one atomic load and a binary search over
// the live instances.
#include <benchmark/benchmark.h>

#include "tarnic/instances/handles.h"

namespace {

void BM_GetComponent(benchmark::State& state) {
  std::vector<tarnic::Handle> handles;
  for (int64_t i = 0; i < state.range(0); ++i) {
    handles.push_back(tarnic::registerComponent(std::make_unique<tarnic::componentWrapper>()));
  }
  tarnic::Handle h = handles[handles.size() / 2];
  for (auto _ : state) benchmark::DoNotOptimize(tarnic::getComponent(h));
  for (tarnic::Handle id : handles) tarnic::unregisterComponent(id);
}
BENCHMARK(BM_GetComponent)->Arg(1)->Arg(64)->Arg(1024);

}  // namespace
