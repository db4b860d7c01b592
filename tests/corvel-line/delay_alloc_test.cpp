// Counts every global allocation: processing, delay changes and program
// changes must make none.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "framework/param/builder.h"
#include "plugins/corvel-line/dsp/kernel.h"
#include "tests/common/alloc_counter.h"
#include "tests/corvel-line/harness.h"

namespace corvelline::testing {
namespace {

TEST(DelayAllocations, NoneWhileProcessingOrChangingDelayOrProgram) {
  auto selector =
      param::Choice(5, "Program", {{0, "Init", {}}, {1, "Init", {}}, {2, "Init", {}}}).Build();
  Harness h;
  // The selector joins the registry before Initialize, while noSelector below covers program
  // changes without such a parameter.
  ASSERT_FALSE(h.proc().GetParameters()->Add(selector.get()));
  ASSERT_FALSE(h.proc().Initialize(44100, 4096));
  const int64_t n = 4096;
  std::vector<float> l(n, 0.5f), r(n, -0.25f), outL(n), outR(n);
  std::vector<float*> in = {l.data(), r.data()}, out = {outL.data(), outR.data()};
  h.ctx().Input = process::ChannelList{in, n};
  h.ctx().Output = process::ChannelList{out, n};
  Harness noSelector;
  noSelector.ctx().Input = process::ChannelList{in, n};
  noSelector.ctx().Output = process::ChannelList{out, n};

  // The order makes the line shrink and grow again: 44100 samples, 0, 22050, 10, back to 44100,
  // then 441.
  const double delays[] = {1.0, 0.0, 0.5, 10 / 44100.0, 1.0, 0.01};
  for (dsp::Level level :
       {dsp::Level::Scalar, dsp::Level::SSE2, dsp::Level::AVX2, dsp::Level::FMA}) {
    // ForceLevel refuses a level the machine cannot run, and that level is skipped.
    if (!dsp::ForceLevel(level)) continue;
    SCOPED_TRACE(dsp::LevelName(level));
    // Opened after the harnesses and buffers exist, so their allocations stay out of the count.
    alloctest::Scope scope;
    for (double d : delays) {
      h.set(kDelayLength, d);
      h.set(kFeedback, 0.9);
      for (int64_t size : {int64_t{1}, int64_t{31}, n}) {
        h.ctx().SetNumSamples(size);
        h.proc().ProcessAudio(h.ctx());
      }
    }
    // The sequence includes the same program twice in a row and a return to program 0.
    for (int32_t index : {1, 2, 2, 0, 1}) {
      h.proc().ApplyFactoryProgram(index);
      // The parameter follows the applied program, so the next block sees both in agreement.
      selector->SetPlain(index);
      h.proc().ProcessAudio(h.ctx());
      noSelector.proc().ApplyFactoryProgram(index);
      noSelector.proc().ProcessAudio(noSelector.ctx());
    }
    EXPECT_EQ(scope.count(), 0);
  }
  dsp::ResetLevel();

  // The counter works.
  alloctest::Scope probeScope;
  // A counter that never moved would also satisfy the zero checks above, so one deliberate
  // allocation must register.
  auto probe = std::make_unique<int>(1);
  EXPECT_GT(probeScope.count(), 0);
}

}  // namespace
}  // namespace corvelline::testing
