// A controller thread switching programs while the audio thread runs
// process, some of whose blocks carry the host's own change of the selector.
// Run under ThreadSanitizer: no report, and every switch applied once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "bridge/component_object.h"
#include "host/driver.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/controller/factory_programs.h"
#include "tarnic/instances/handles.h"
#include "tests/controller/test_processor.h"

namespace controllertest {
namespace {

TEST(ProgramSwitchRaceTest, EverySwitchIsAppliedExactlyOnce) {
  host::Driver driver(factory());
  ASSERT_FALSE(driver.start(fullClassID().data(), {}));
  const uintptr_t h = reinterpret_cast<bridge::Component*>(driver.component())->coreComponent;
  tarnic::componentImpl* impl = tarnic::implOf(tarnic::getComponent(h));
  auto* proc = dynamic_cast<fullProcessor*>(impl->processor.get());
  ASSERT_NE(proc, nullptr);
  tarnic::factoryPrograms* programs = impl->programs.get();

  constexpr int kSwitches = 400;
  std::atomic<bool> done{false};
  std::atomic<int> blocks{0};

  std::thread audio([&] {
    unsigned rng = 12345;
    while (!done.load(std::memory_order_acquire)) {
      rng = rng * 1103515245u + 12345u;
      // Sometimes the host echoes the pending program inside the block, at
      // an offset of its own, as hosts do for program-change parameters.
      const int32_t pending = programs->pending();
      if (pending >= 0 && (rng >> 16) % 3 == 0) {
        driver.inputChanges().add(kSelectorID, static_cast<int32_t>((rng >> 8) % 64),
                                  pending / 2.0);
      }
      driver.process(64);
      blocks.fetch_add(1, std::memory_order_relaxed);
    }
  });

  std::vector<int32_t> expected;
  auto* ctl = driver.controller();
  for (int i = 1; i <= kSwitches; ++i) {
    const int32_t target = i % 3;  // 1, 2, 0, 1, ...: always a different program
    expected.push_back(target);
    ASSERT_EQ(ctl->vtbl->setParamNormalized(ctl, kSelectorID, target / 2.0), vst3::kResultOk);
    // The next switch only after this one took effect on the audio thread.
    while (programs->pending() >= 0 || programs->current() != target) std::this_thread::yield();
  }
  done.store(true, std::memory_order_release);
  audio.join();

  EXPECT_EQ(proc->applied.items(), expected);
  EXPECT_GT(blocks.load(), 0);
  EXPECT_FALSE(driver.stop());
}

}  // namespace
}  // namespace controllertest
