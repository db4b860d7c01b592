// The handle table and the final release. The first test must be the first
// to register in the process: handles start at 1.
#include "tarnic/handles.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/error.h"
#include "tarnic/core_entries.h"
#include "tarnic/reader_gate.h"
#include "tests/common/alloc_counter.h"
#include "vst3/base.h"

namespace {

struct terminations {
  int count = 0;
};

class fakeComponent : public tarnic::Component {
 public:
  fakeComponent(terminations* t, std::function<support::Error()> onTerminate = nullptr)
      : t_(t), onTerminate_(std::move(onTerminate)) {}
  support::Error Terminate() override {
    ++t_->count;
    return onTerminate_ ? onTerminate_() : support::Error();
  }

 private:
  terminations* t_;
  std::function<support::Error()> onTerminate_;
};

// A host IComponentHandler stand-in: only its reference count matters here.
struct fakeHandler {
  const vst3::FUnknownVtbl* vtbl;
  int releases = 0;
};
uint32_t handlerRelease(void* self) {
  return uint32_t(++static_cast<fakeHandler*>(self)->releases);
}
uint32_t handlerAddRef(void*) { return 2; }
vst3::tresult handlerQuery(void*, const uint8_t*, void** obj) {
  *obj = nullptr;
  return vst3::kNoInterface;
}
const vst3::FUnknownVtbl handlerVtbl = {handlerQuery, handlerAddRef, handlerRelease};

std::unique_ptr<tarnic::componentWrapper> wrapper(
    terminations* t = nullptr, std::function<support::Error()> onTerminate = nullptr) {
  auto w = std::make_unique<tarnic::componentWrapper>();
  if (t) w->component = std::make_unique<fakeComponent>(t, std::move(onTerminate));
  return w;
}

TEST(Handles, CountFromOneAndAreNeverReused) {
  tarnic::Handle h1 = tarnic::registerComponent(wrapper());
  tarnic::Handle h2 = tarnic::registerComponent(wrapper());
  tarnic::Handle h3 = tarnic::registerComponent(wrapper());
  ASSERT_EQ(h1, 1u);
  ASSERT_EQ(h2, 2u);
  ASSERT_EQ(h3, 3u);
  EXPECT_EQ(tarnic::getComponent(h2)->id, h2);

  EXPECT_TRUE(tarnic::unregisterComponent(h2));
  EXPECT_NE(tarnic::getComponent(h1), nullptr);
  EXPECT_EQ(tarnic::getComponent(h2), nullptr);
  EXPECT_NE(tarnic::getComponent(h3), nullptr);

  EXPECT_EQ(tarnic::registerComponent(wrapper()), 4u);
  EXPECT_EQ(tarnic::getComponent(h2), nullptr);

  for (tarnic::Handle h : {h1, h3, tarnic::Handle(4)}) EXPECT_TRUE(tarnic::unregisterComponent(h));
}

TEST(Handles, UnknownAndReleasedHandlesFindNothing) {
  tarnic::Handle h = tarnic::registerComponent(wrapper());
  ASSERT_TRUE(tarnic::unregisterComponent(h));
  for (tarnic::Handle bad : {tarnic::Handle(0), h, h + 1, tarnic::Handle(1) << 40}) {
    EXPECT_EQ(tarnic::getComponent(bad), nullptr) << bad;
    EXPECT_EQ(tarnic::unregisterComponent(bad), nullptr) << bad;
  }
}

TEST(CoreReleaseComponent, TerminatesAndReleasesTheHandlerOnce) {
  terminations t;
  fakeHandler handler{&handlerVtbl};
  auto w = wrapper(&t);
  w->componentHandler = &handler;
  tarnic::Handle h = tarnic::registerComponent(std::move(w));

  testing::internal::CaptureStderr();
  tarnic::CoreReleaseComponent(0);
  tarnic::CoreReleaseComponent(h);
  tarnic::CoreReleaseComponent(h);
  tarnic::CoreReleaseComponent(h + 100);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(t.count, 1);
  EXPECT_EQ(handler.releases, 1);
  EXPECT_EQ(tarnic::getComponent(h), nullptr);
}

TEST(CoreReleaseComponent, ReportsTerminationFailuresAndStillReleasesTheHandler) {
  const struct {
    const char* what;
    std::function<support::Error()> onTerminate;
    const char* logStart;
  } cases[] = {
      {"error", [] { return support::newError("tarnic: processor busy"); },
       "tarnic: terminate component on final release: tarnic: processor busy\n"},
      {"fatal error", []() -> support::Error { throw std::runtime_error("terminate exploded"); },
       "tarnic: panic in CoreReleaseComponent: terminate exploded\n"},
  };
  for (const auto& c : cases) {
    terminations t;
    fakeHandler handler{&handlerVtbl};
    auto w = wrapper(&t, c.onTerminate);
    w->componentHandler = &handler;
    tarnic::Handle h = tarnic::registerComponent(std::move(w));

    testing::internal::CaptureStderr();
    tarnic::CoreReleaseComponent(h);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.rfind(c.logStart, 0), 0u) << c.what << ": " << log;
    EXPECT_EQ(handler.releases, 1) << c.what;
    EXPECT_EQ(tarnic::getComponent(h), nullptr) << c.what;

    // The table keeps working after a failed release.
    tarnic::Handle next = tarnic::registerComponent(wrapper());
    EXPECT_EQ(next, h + 1) << c.what;
    EXPECT_TRUE(tarnic::unregisterComponent(next));
  }
}

// Lookups on "audio" threads while instances come and go on another thread;
// run under ThreadSanitizer as well.
TEST(Handles, LockFreeLookupSeesStableHandlesDuringWrites) {
  tarnic::Handle stable = tarnic::registerComponent(wrapper());
  tarnic::componentWrapper* expected = tarnic::getComponent(stable);
  std::atomic<bool> stop{false};
  std::atomic<long> wrong{0};

  std::vector<std::thread> readers;
  for (int i = 0; i < 2; ++i) {
    readers.emplace_back([&] {
      while (!stop.load(std::memory_order_relaxed)) {
        if (tarnic::getComponent(stable) != expected) wrong.fetch_add(1);
        tarnic::getComponent(stable + 1);  // may or may not exist; must not crash
      }
    });
  }
  for (int i = 0; i < 300; ++i) {
    tarnic::Handle h = tarnic::registerComponent(wrapper());
    EXPECT_NE(tarnic::getComponent(h), nullptr);
    tarnic::unregisterComponent(h);
  }
  stop = true;
  for (auto& t : readers) t.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_TRUE(tarnic::unregisterComponent(stable));
}

// Instances created and released by the thousand while four threads look
// handles up: handles alive throughout (some from before, one registered
// halfway, after the table has been rebuilt many times) always find their
// wrapper, and a handle already released never finds one again. Tables are
// rebuilt and freed all the while, so a lookup reading a freed table is
// caught here by ThreadSanitizer and AddressSanitizer.
TEST(Handles, LookupsStayRightWhileReplacedTablesAreFreed) {
  std::vector<tarnic::Handle> stable;
  std::vector<tarnic::componentWrapper*> expected;
  for (int i = 0; i < 3; ++i) {
    stable.push_back(tarnic::registerComponent(wrapper()));
    expected.push_back(tarnic::getComponent(stable.back()));
  }
  std::atomic<tarnic::Handle> late{0};
  std::atomic<tarnic::componentWrapper*> lateWrapper{nullptr};
  std::atomic<tarnic::Handle> released{0};
  std::atomic<bool> stop{false};
  std::atomic<long> wrong{0}, passes{0};

  std::vector<std::thread> readers;
  for (int r = 0; r < 4; ++r) {
    readers.emplace_back([&] {
      while (!stop.load(std::memory_order_relaxed)) {
        for (size_t i = 0; i < stable.size(); ++i) {
          if (tarnic::getComponent(stable[i]) != expected[i]) wrong.fetch_add(1);
        }
        if (tarnic::Handle h = late.load(std::memory_order_acquire)) {
          if (tarnic::getComponent(h) != lateWrapper.load(std::memory_order_relaxed)) {
            wrong.fetch_add(1);
          }
        }
        if (tarnic::Handle h = released.load(std::memory_order_acquire)) {
          if (tarnic::getComponent(h) != nullptr) wrong.fetch_add(1);
        }
        passes.fetch_add(1, std::memory_order_relaxed);
      }
    });
  }

  // Batches of live handles of rising and falling size: the table grows,
  // fills with released entries and shrinks again. The writer starts once
  // the readers run and goes on until they have looked up many times.
  while (passes.load() < 4) std::this_thread::yield();
  const int batches[] = {1, 7, 64, 300, 1, 1, 150, 3};
  std::vector<tarnic::Handle> batch;
  for (int round = 0; round < 200 || (passes.load() < 20000 && round < 20000); ++round) {
    if (round == 100) {
      auto w = wrapper();
      lateWrapper.store(w.get(), std::memory_order_relaxed);
      late.store(tarnic::registerComponent(std::move(w)), std::memory_order_release);
    }
    for (int i = 0; i < batches[round % std::size(batches)]; ++i) {
      batch.push_back(tarnic::registerComponent(wrapper()));
    }
    // Oldest last, so releases clear entries all over the table.
    for (size_t i = batch.size(); i-- > 0;) {
      EXPECT_TRUE(tarnic::unregisterComponent(batch[i]));
      released.store(batch[i], std::memory_order_release);
    }
    batch.clear();
  }
  stop = true;
  for (auto& t : readers) t.join();
  EXPECT_EQ(wrong.load(), 0);
  for (tarnic::Handle h : stable) EXPECT_TRUE(tarnic::unregisterComponent(h));
  EXPECT_TRUE(tarnic::unregisterComponent(late.load()));
}

// Two readers on one gate slot (threads whose ids land on the same one):
// the writer still waits for both before it frees what they may hold. A
// gate that let a slot hold one reader only would let the second reader's
// exit hide the first one's read of a value about to be freed, which
// AddressSanitizer and ThreadSanitizer report (and a spoiled value may show).
tarnic::readerGate sharedGate;

TEST(ReaderGate, ReadersSharingASlotKeepReplacedValuesAlive) {
  constexpr int kLive = 0x5EED;
  std::atomic<int*> published{new int(kLive)};
  std::atomic<bool> stop{false};
  std::atomic<long> wrong{0}, passes{0};
  auto read = [&] {
    while (!stop.load(std::memory_order_relaxed)) {
      tarnic::readerGate::pass pass(sharedGate, 7);
      const int* p = published.load(std::memory_order_seq_cst);
      for (int i = 0; i < 8; ++i) {
        if (*static_cast<const volatile int*>(p) != kLive) wrong.fetch_add(1);
      }
      passes.fetch_add(1, std::memory_order_relaxed);
    }
  };
  std::thread first(read), second(read);
  for (int round = 0; round < 2000 || (passes.load() < 20000 && round < 200000); ++round) {
    int* old = published.exchange(new int(kLive), std::memory_order_seq_cst);
    sharedGate.waitForReaders();
    *old = 0;
    delete old;
  }
  stop = true;
  first.join();
  second.join();
  delete published.load();
  EXPECT_EQ(wrong.load(), 0);
}

// The fault this guards against: every write copied the whole table and
// kept the replaced copy, so memory grew with the square of the handles
// ever issued (5000 instances cost about 200 MB). Heap in use after churn
// must not have grown beyond the live table.
TEST(Handles, ChurnKeepsMemoryBoundedByTheLiveTable) {
  tarnic::Handle kept = tarnic::registerComponent(wrapper());
  const size_t before = mallinfo2().uordblks;
  for (int i = 0; i < 5000; ++i) tarnic::unregisterComponent(tarnic::registerComponent(wrapper()));
  std::vector<tarnic::Handle> batch;
  for (int round = 0; round < 10; ++round) {
    for (int i = 0; i < 500; ++i) batch.push_back(tarnic::registerComponent(wrapper()));
    for (tarnic::Handle h : batch) tarnic::unregisterComponent(h);
    batch.clear();
  }
  const size_t after = mallinfo2().uordblks;
  EXPECT_LT(after, before + 64 * 1024) << "grew by " << (after - before) << " bytes";
  EXPECT_NE(tarnic::getComponent(kept), nullptr);
  EXPECT_TRUE(tarnic::unregisterComponent(kept));
}

// Heap in use, large blocks (mapped on their own) included.
size_t heapInUse() {
  const struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}

// A table that grew to hold many live instances at once shrinks again when
// they are released: its memory is not kept for the largest number ever
// live. Sizes are the heap in use; the released wrappers are freed too.
TEST(Handles, ATableThatHeldManyInstancesGivesItsMemoryBack) {
  if (heapInUse() == 0) GTEST_SKIP() << "this allocator (a sanitizer's) reports no heap figures";
  tarnic::Handle kept = tarnic::registerComponent(wrapper());
  const size_t before = heapInUse();
  std::vector<tarnic::Handle> live;
  live.reserve(20000);
  const size_t listed = heapInUse();
  for (int i = 0; i < 20000; ++i) live.push_back(tarnic::registerComponent(wrapper()));
  const size_t wrapperBytes = sizeof(tarnic::componentWrapper) * live.size();
  const size_t full = heapInUse();
  ASSERT_GT(full - listed, wrapperBytes + live.size() * sizeof(tarnic::Handle))
      << "the table itself holds an entry per live instance";
  for (tarnic::Handle h : live) ASSERT_TRUE(tarnic::unregisterComponent(h));
  std::vector<tarnic::Handle>().swap(live);
  const size_t after = heapInUse();
  EXPECT_LT(after, before + 4096) << "kept " << (after - before) << " bytes of " << (full - before);
  EXPECT_NE(tarnic::getComponent(kept), nullptr);
  EXPECT_TRUE(tarnic::unregisterComponent(kept));
}

// Memory running out at any allocation of a table write leaves the published
// table readable and whole. Many handles, so the table is rebuilt while
// growing; releases that would shrink it then fail to, and still release.
TEST(Handles, RunningOutOfMemoryNeverPublishesAFreedTable) {
  std::vector<tarnic::Handle> live;
  std::vector<tarnic::componentWrapper*> expected;
  for (int round = 0; round < 300; ++round) {
    for (long k = 1;; ++k) {
      auto w = wrapper();
      tarnic::componentWrapper* raw = w.get();
      tarnic::Handle h = 0;
      alloctest::failAllocation(k);
      try {
        h = tarnic::registerComponent(std::move(w));
      } catch (const std::bad_alloc&) {
      }
      alloctest::failAllocation(0);
      for (size_t i = 0; i < live.size(); ++i) {
        ASSERT_EQ(tarnic::getComponent(live[i]), expected[i])
            << "round " << round << ", allocation " << k;
      }
      if (h != 0) {
        ASSERT_EQ(tarnic::getComponent(h), raw);
        live.push_back(h);
        expected.push_back(raw);
        break;
      }
    }
  }
  for (size_t i = 0; i < live.size(); ++i) {
    alloctest::failAllocation(1);
    std::unique_ptr<tarnic::componentWrapper> former = tarnic::unregisterComponent(live[i]);
    alloctest::failAllocation(0);
    EXPECT_EQ(former.get(), expected[i]);
    for (size_t j = i + 1; j < live.size(); ++j)
      ASSERT_EQ(tarnic::getComponent(live[j]), expected[j]);
  }
}

}  // namespace
