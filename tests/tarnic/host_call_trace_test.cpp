/*
 * Checks that traced host calls reach a processor that also implements the observer interface, and
 * that tracing does not allocate where that matters. Two processor doubles with empty audio
 * behaviour differ in whether they implement that interface. Both tests attach a double to a
 * wrapper first and then send calls through the two trace functions, since attaching decides
 * whether the wrapper has an observer at all. The allocation checks compare a counter read before
 * and after the traced calls.
 */
#include "tarnic/instances/host_call_trace.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/common/alloc_counter.h"

namespace {

long allocations() { return alloctest::allocationCount(); }

class observingProcessor : public tarnic::Processor, public tarnic::HostCallObserver {
 public:
  bus::Configuration* GetBuses() override { return nullptr; }
  param::Registry* GetParameters() override { return nullptr; }
  int32_t GetLatencySamples() override { return 0; }
  int32_t GetTailSamples() override { return 0; }
  support::Error Initialize(double, int32_t) override { return {}; }
  void ProcessAudio(process::Context&) override {}
  support::Error SetActive(bool) override { return {}; }

  void ObserveHostCall(const tarnic::HostCall& call) override {
    last = call.Method;
    ints = call.Int;
    value = call.Float;
    ++calls;
  }
  std::string last;
  std::array<int64_t, 3> ints{};
  double value = 0;
  // Counts deliveries, because the other fields keep just the latest call and could not show a
  // lost one.
  int calls = 0;
};

class plainProcessor : public tarnic::Processor {
 public:
  bus::Configuration* GetBuses() override { return nullptr; }
  param::Registry* GetParameters() override { return nullptr; }
  int32_t GetLatencySamples() override { return 0; }
  int32_t GetTailSamples() override { return 0; }
  support::Error Initialize(double, int32_t) override { return {}; }
  void ProcessAudio(process::Context&) override {}
  support::Error SetActive(bool) override { return {}; }
};

TEST(HostCallTrace, ReachesAnObservingProcessor) {
  observingProcessor processor;
  tarnic::componentWrapper w;
  tarnic::attachHostCallObserver(w, &processor);

  tarnic::traceHostCall(w, "IComponent.activateBus", 1, 0, 2, 1.0);
  EXPECT_EQ(processor.last, "IComponent.activateBus");
  EXPECT_EQ(processor.ints, (std::array<int64_t, 3>{1, 0, 2}));
  EXPECT_EQ(processor.value, 1.0);

  // The longest method name traced below has 33 characters, so a capacity of 64 lets the observer
  // assign it without growing the string.
  processor.last.reserve(64);  // the observer's own copy must not count below
  long before = allocations();
  tarnic::traceAudioHostCall(w, "IAudioProcessor.process.parameter", 3, 17, 0, 0.5);
  // No float argument is passed, so value must read 0.0 below and not the 0.5 of the call before.
  tarnic::traceAudioHostCall(w, "IAudioProcessor.process", 512, 1, 1);
  EXPECT_EQ(allocations() - before, 0) << "tracing on the audio thread allocated";
  EXPECT_EQ(processor.last, "IAudioProcessor.process");
  EXPECT_EQ(processor.ints, (std::array<int64_t, 3>{512, 1, 1}));
  EXPECT_EQ(processor.value, 0.0);
  EXPECT_EQ(processor.calls, 3);
}

TEST(HostCallTrace, IsSilentWithoutAnObserver) {
  plainProcessor processor;
  tarnic::componentWrapper w;
  tarnic::attachHostCallObserver(w, &processor);
  // A processor without the observer interface leaves the pointer null, and both trace calls must
  // cope with that.
  EXPECT_EQ(w.observer, nullptr);
  long before = allocations();
  tarnic::traceHostCall(w, "IComponent.initialize");
  tarnic::traceAudioHostCall(w, "IAudioProcessor.process", 1, 1, 1);
  EXPECT_EQ(allocations() - before, 0);
}

}  // namespace
