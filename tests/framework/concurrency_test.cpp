// Meant for the ThreadSanitizer build (ctest -L tsan).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "framework/bus/configuration.h"
#include "framework/param/builder.h"
#include "framework/param/registry.h"
#include "framework/process/process_context.h"

namespace {

// Three writers, a registry reader and an audio thread run while the main thread registers 32 more
// parameters. The value checks are loose because the interleaving varies from run to run.
TEST(Concurrency, ParameterValuesAndRegistryReads) {
  param::Registry reg;
  std::vector<std::unique_ptr<param::Parameter>> ps;
  for (uint32_t id = 0; id < 8; ++id) {
    ps.push_back(param::New(id, "p").Range(0, 100).Build());
    ASSERT_FALSE(reg.Add(ps.back().get()));
  }
  // Writers use these pointers; `ps` grows below, under them.
  std::vector<param::Parameter*> first;
  // These raw pointers stay good while ps grows, since growth moves the unique_ptrs and not the
  // parameters. The writers must not read ps itself, which the main thread is changing.
  for (const auto& p : ps) first.push_back(p.get());
  ps.reserve(40);
  std::atomic<bool> stop{false};
  std::atomic<int> started{0};
  std::vector<std::thread> threads;

  // Writers, as the controller, the editor and state loading would.
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&, t] {
      ++started;
      for (int i = 0; !stop.load(); ++i) {
        // Adding t starts the writers on different parameters, and they still meet on the same
        // ones. The value runs from 0 to 1 inclusive.
        first[static_cast<size_t>((i + t) % 8)]->SetNormalized((i % 101) / 100.0);
        reg.Get(static_cast<uint32_t>(i % 8))->SetPlain(i % 100);
      }
    });
  }
  // Readers through the locked registry operations.
  threads.emplace_back([&] {
    ++started;
    double sum = 0;
    while (!stop.load()) {
      for (param::Parameter* p : reg.All()) sum += p->GetNormalized();
      sum += reg.GetNormalized(3).first + reg.Count() + (reg.GetByIndex(2) ? 1 : 0);
    }
    EXPECT_GE(sum, 0);
  });
  // The audio thread: lock-free lookups and change application, while
  // registration goes on.
  threads.emplace_back([&] {
    ++started;
    process::Context ctx(128, &reg);
    while (!stop.load()) {
      ctx.ResetParameterChanges();
      // Ids 8 to 39 may not be registered yet, so applying them must cope with an unknown id.
      // Offsets fall from 40 to 1, which gives the sort a fully reversed list.
      for (uint32_t id = 0; id < 40; ++id) ctx.AddParameterChange(id, 0.5, 40 - id);
      ctx.SortParameterChanges();
      for (const auto& c : ctx.GetParameterChanges()) ctx.ApplyParameterChange(c);
      for (uint32_t id = 0; id < 40; ++id) {
        // Null until the id has been published to the audio table.
        if (param::Parameter* p = reg.AudioLookup(id)) {
          double v = p->GetNormalized();
          EXPECT_TRUE(v >= 0 && v <= 1);
        }
      }
    }
  });
  while (started.load() < 5) std::this_thread::yield();
  // Later registrations republish the audio table under the readers.
  for (uint32_t id = 8; id < 40; ++id) {
    ps.push_back(param::New(id, "late").Build());
    ASSERT_FALSE(reg.Add(ps.back().get()));
    std::this_thread::yield();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  stop = true;
  // The threads hold references to locals of this test, so they must end before it returns.
  for (auto& t : threads) t.join();
  EXPECT_EQ(reg.Count(), 40);
}

TEST(Concurrency, BusActivationWhileTheAudioThreadReads) {
  bus::Configuration config = bus::Stereo();
  auto view = config.GetBusInfo(bus::MediaType::Audio, bus::Direction::Input, 0);
  ASSERT_TRUE(view);
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    int active = 0;
    while (!stop.load()) active += view->Active() ? 1 : 0;
    EXPECT_GE(active, 0);
  });
  for (int i = 0; i < 20000; ++i) {
    // The flag alternates from off to on while the other thread reads it through a copy taken
    // earlier.
    ASSERT_FALSE(config.SetBusActive(bus::MediaType::Audio, bus::Direction::Input, 0, i % 2));
  }
  stop = true;
  audio.join();
}

}  // namespace
