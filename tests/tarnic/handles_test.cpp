// The handle table and the final release. The first test must be the first
// to register in the process: handles start at 1.
#include "tarnic/handles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "support/error.h"
#include "tarnic/core_entries.h"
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

// Memory running out at any allocation of a table write leaves the published
// table readable and whole. Many handles, so the store of replaced tables
// also fails while growing.
TEST(Handles, RunningOutOfMemoryNeverPublishesAFreedTable) {
  std::vector<tarnic::Handle> live;
  std::vector<tarnic::componentWrapper*> expected;
  for (int round = 0; round < 40; ++round) {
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
  for (tarnic::Handle h : live) EXPECT_TRUE(tarnic::unregisterComponent(h));
}

}  // namespace
