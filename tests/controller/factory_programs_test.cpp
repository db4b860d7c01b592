// factoryPrograms on its own: list validation, the selector parameter and
// the hand-over of a controller selection to the audio thread.
#include "tarnic/controller/factory_programs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/param/builder.h"
#include "framework/param/registry.h"
#include "framework/process/process_context.h"
#include "tarnic/format_layer/core_errors.h"

namespace {

using process::ParameterChange;
using tarnic::factoryPrograms;

// Hands out an editable list and logs every applied index, so a test can spoil one field before
// construction and later check exactly which programs were applied.
class recordingProvider : public tarnic::FactoryProgramProvider {
 public:
  // The 7 is the list's own id, while 5 is the id under which the selector parameter is
  // registered.
  tarnic::FactoryProgramList list{7, "Bank", 5, {"A", "B", "C"}, 0};
  std::vector<int32_t> applied;

  tarnic::FactoryProgramList FactoryPrograms() override { return list; }
  void ApplyFactoryProgram(int32_t index) override { applied.push_back(index); }
};

// Member order matters: programs is built from the provider and the registry, and as the last
// member it is destroyed before either of them.
struct built {
  recordingProvider provider;
  param::Registry registry;
  std::unique_ptr<factoryPrograms> programs;

  built() {
    auto [p, err] = tarnic::newFactoryPrograms(provider, &registry);
    EXPECT_FALSE(err) << err.message();
    programs = std::move(p);
  }
  // The normalised selector value of program i of three.
  static double at(int32_t i) { return i / 2.0; }
};

TEST(FactoryProgramsTest, RejectsInvalidLists) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing. Each one breaks a
    // single field of an otherwise valid list, so a refusal can only come from that field.
    void (*edit)(tarnic::FactoryProgramList&);
    const char* message;
  };
  const Case cases[] = {
      {"default at count", [](auto& l) { l.DefaultIndex = 3; },
       "invalid factory program list: invalid argument"},
      {"negative default", [](auto& l) { l.DefaultIndex = -1; },
       "invalid factory program list: invalid argument"},
      {"empty list name", [](auto& l) { l.Name.clear(); },
       "invalid factory program list: invalid argument"},
      {"negative id", [](auto& l) { l.ID = -1; }, "invalid factory program list: invalid argument"},
      {"no programs", [](auto& l) { l.Names.clear(); },
       "invalid factory program list: invalid argument"},
      {"empty second name", [](auto& l) { l.Names[1].clear(); },
       "empty name for factory program 1: invalid argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recordingProvider provider;
    c.edit(provider.list);
    param::Registry registry;
    auto [programs, err] = tarnic::newFactoryPrograms(provider, &registry);
    EXPECT_EQ(programs, nullptr);
    EXPECT_EQ(err.message(), c.message);
    EXPECT_TRUE(support::is(err, tarnic::ErrInvalidArgument()));
    // Validation has to finish before the selector is registered; otherwise a refused list would
    // leave a stray parameter behind.
    EXPECT_EQ(registry.Count(), 0);
  }

  // A missing registry is reported with the same message as an invalid list.
  recordingProvider provider;
  auto [programs, err] = tarnic::newFactoryPrograms(provider, nullptr);
  EXPECT_EQ(err.message(), "invalid factory program list: invalid argument");
}

TEST(FactoryProgramsTest, ClashingSelectorIdFailsRegistration) {
  recordingProvider provider;
  param::Registry registry;
  auto existing = param::New(5, "Taken").Build();
  ASSERT_FALSE(registry.Add(existing.get()));
  auto [programs, err] = tarnic::newFactoryPrograms(provider, &registry);
  EXPECT_EQ(programs, nullptr);
  EXPECT_EQ(err.message(),
            "register factory program parameter: parameter ID already registered: 5");
  // The added context must wrap the registry's error and not replace it, so that callers can still
  // test for the duplicate id.
  EXPECT_TRUE(support::is(err, param::ErrDuplicateID()));
  EXPECT_EQ(registry.Count(), 1);
}

TEST(FactoryProgramsTest, SelectorIsARegisteredProgramChangeList) {
  recordingProvider provider;
  provider.list.DefaultIndex = 2;
  param::Registry registry;
  auto [programs, err] = tarnic::newFactoryPrograms(provider, &registry);
  ASSERT_FALSE(err) << err.message();
  // The provider's list may change later; the programs keep their copy.
  provider.list.Names[0] = "changed";
  EXPECT_EQ(programs->list().Names[0], "A");

  param::Parameter* p = registry.Get(5);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p, programs->parameter());
  EXPECT_EQ(p->Name, "Program");
  // The step count is one less than the number of programs: three names give 2 steps, and the
  // default index 2 becomes 2 / 2 = 1.0.
  EXPECT_EQ(p->StepCount, 2);
  EXPECT_EQ(p->Flags, param::kCanAutomate | param::kIsList | param::kIsProgramChange);
  EXPECT_EQ(p->DefaultValue, 1.0);
  EXPECT_EQ(p->GetNormalized(), 1.0);
  EXPECT_EQ(p->FormatValue(0.5), "B");
  EXPECT_EQ(programs->current(), 2);
  // Construction takes the default as the current program without asking the provider to apply it.
  EXPECT_TRUE(provider.applied.empty());
}

TEST(FactoryProgramsTest, IndexTruncatesAndRefusesNonFinite) {
  built b;
  struct Case {
    double normalized;
    int32_t index;
    bool ok;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // The results match scaling by the 2 steps, adding a half and truncating: 0.24 gives 0.98 and
  // index 0, 0.25 gives 1.0 and index 1, 0.74 gives 1.98 and index 1. Finite values outside the
  // range go to the nearest end.
  const Case cases[] = {
      {0, 0, true},  {0.24, 0, true}, {0.25, 1, true},          {0.74, 1, true}, {1, 2, true},
      {-3, 0, true}, {7, 2, true},    {std::nan(""), 0, false}, {inf, 0, false}, {-inf, 0, false},
  };
  for (const Case& c : cases) {
    auto [index, ok] = b.programs->index(c.normalized);
    EXPECT_EQ(ok, c.ok) << c.normalized;
    // The index has no meaning when ok is false, so it is compared only for accepted values.
    if (c.ok) {
      EXPECT_EQ(index, c.index) << c.normalized;
    }
  }
}

TEST(FactoryProgramsTest, SelectionWhileStoppedAppliesAtOnce) {
  built b;
  ASSERT_FALSE(b.programs->selectFromController(built::at(2)));
  EXPECT_EQ(b.provider.applied, std::vector<int32_t>({2}));
  EXPECT_EQ(b.programs->parameter()->GetPlain(), 2);

  // The current program again: nothing is called.
  ASSERT_FALSE(b.programs->selectFromController(built::at(2)));
  EXPECT_EQ(b.provider.applied, std::vector<int32_t>({2}));

  support::Error err = b.programs->selectFromController(std::nan(""));
  EXPECT_TRUE(support::is(err, tarnic::ErrInvalidArgument()));
  EXPECT_EQ(b.programs->current(), 2);
  // A pending value of -1 means that nothing waits. Neither an immediate switch nor a refused
  // value may leave a selection behind.
  EXPECT_EQ(b.programs->pending(), -1);
}

TEST(FactoryProgramsTest, SelectionWhileRunningWaitsForTheNextBlock) {
  built b;
  b.programs->setRunning();
  ASSERT_FALSE(b.programs->selectFromController(built::at(1)));
  // A later selection replaces the earlier one before the audio thread runs.
  ASSERT_FALSE(b.programs->selectFromController(built::at(2)));
  EXPECT_TRUE(b.provider.applied.empty());
  // There is a single pending slot and not a queue, so program 1 is overwritten and never applied.
  EXPECT_EQ(b.programs->pending(), 2);
  EXPECT_EQ(b.programs->current(), 0);

  // The fields are parameter id, normalised value and sample offset. Id 1 is not the selector's id
  // 5, so this change must not hold back the pending program.
  const ParameterChange unrelated[] = {{1, 0.5, 0}};
  b.programs->applyPending(unrelated);
  EXPECT_EQ(b.provider.applied, std::vector<int32_t>({2}));
  EXPECT_EQ(b.programs->current(), 2);
  EXPECT_EQ(b.programs->pending(), -1);
  EXPECT_TRUE(b.programs->running());

  // The selection was used up by the first call, so an empty block afterwards applies nothing
  // again.
  b.programs->applyPending({});
  EXPECT_EQ(b.provider.applied, std::vector<int32_t>({2}));
}

TEST(FactoryProgramsTest, HostChangesInTheSameBlockSettleThePendingSelection) {
  struct Case {
    const char* name;
    std::vector<ParameterChange> block;
    std::vector<int32_t> applied;  // by applyPending
    int32_t pendingAfter;
  };
  // An empty applied list means that applyPending left the switching to the host's own change. If
  // that change names program 2, the selection is settled; if it names only program 1, program 2
  // stays pending. A NaN counts as no host change, so the pending program is applied at once.
  const Case cases[] = {
      {"host selects the same program", {{5, built::at(2), 40}}, {}, -1},
      {"same program after an unrelated change", {{1, 0.3, 0}, {5, built::at(2), 99}}, {}, -1},
      {"host selects another program", {{5, built::at(1), 0}}, {}, 2},
      // The first selector change naming the target settles it, whatever
      // came before it.
      {"another, then the same", {{5, built::at(1), 0}, {5, built::at(2), 10}}, {}, -1},
      {"a non-finite selector value is ignored", {{5, std::nan(""), 0}}, {2}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    built b;
    b.programs->setRunning();
    ASSERT_FALSE(b.programs->selectFromController(built::at(2)));
    b.programs->applyPending(c.block);
    EXPECT_EQ(b.provider.applied, c.applied);
    EXPECT_EQ(b.programs->pending(), c.pendingAfter);
    EXPECT_TRUE(b.programs->running());
  }
}

TEST(FactoryProgramsTest, RunningMarkAndPendingPartAreIndependent) {
  built b;
  b.programs->setRunning();
  ASSERT_FALSE(b.programs->selectFromController(built::at(1)));

  b.programs->clearRunning();
  EXPECT_FALSE(b.programs->running());
  EXPECT_EQ(b.programs->pending(), 1);  // kept, but only applied in a new period

  b.programs->setRunning();
  // Dropping the selection must not touch the running mark, just as clearing the mark above left
  // the selection in place.
  b.programs->clearPending();
  EXPECT_TRUE(b.programs->running());
  EXPECT_EQ(b.programs->pending(), -1);
  b.programs->applyPending({});
  EXPECT_TRUE(b.provider.applied.empty());

  // Stopped again: a new selection applies at once and drops the stale part.
  b.programs->clearRunning();
  // With the running mark cleared, no block is expected to pick the selection up, so the provider
  // is called directly from here.
  ASSERT_FALSE(b.programs->selectFromController(built::at(2)));
  EXPECT_EQ(b.provider.applied, std::vector<int32_t>({2}));
  EXPECT_EQ(b.programs->pending(), -1);
}

}  // namespace
