// The host's run loop: timers on the loop's clock, descriptor handlers on
// readability, unregistering from inside callbacks, references, Stop.
#include "host/run_loop.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace host {
namespace {

using namespace std::chrono_literals;
using TimePoint = RunLoop::TimePoint;

// A reference-counted timer handler that counts its ticks and then runs an optional callback. The
// loop sees only the interface pointer from handler(); F::from turns that pointer back into the
// owning object inside the static slot. The vtable is static and constant, so all instances share
// it, while the owner pointer sits in face_.
class fakeTimer final : public RefCounted {
 public:
  static ObjectRef<fakeTimer> create() { return ObjectRef<fakeTimer>(new fakeTimer); }
  vst3::ITimerHandler* handler() { return face_.as<vst3::ITimerHandler>(); }
  int ticks = 0;
  std::function<void()> onTick;

 private:
  using F = InterfaceFace<vst3::ITimerHandlerVtbl, fakeTimer>;
  fakeTimer() : face_{&kVtbl, this} {}
  static void tick(void* self) {
    fakeTimer* t = F::from(self);
    // Counted before the callback runs, so onTick sees the current tick included: on the third
    // call ticks already reads 3.
    ++t->ticks;
    // Calling an empty std::function throws, so a timer without a callback has to skip it.
    if (t->onTick) t->onTick();
  }
  static constexpr vst3::ITimerHandlerVtbl kVtbl = {&F::queryOwn<vst3::ITimerHandler_iid>,
                                                    &F::addRefSlot, &F::releaseSlot, &tick};
  F face_;
};

class fakeFdHandler final : public RefCounted {
 public:
  static ObjectRef<fakeFdHandler> create() { return ObjectRef<fakeFdHandler>(new fakeFdHandler); }
  vst3::IEventHandler* handler() { return face_.as<vst3::IEventHandler>(); }
  std::vector<int> seen;
  std::function<void(int)> onReady;

 private:
  using F = InterfaceFace<vst3::IEventHandlerVtbl, fakeFdHandler>;
  fakeFdHandler() : face_{&kVtbl, this} {}
  static void ready(void* self, vst3::FileDescriptor fd) {
    fakeFdHandler* h = F::from(self);
    // Recorded before the callback, so seen holds the descriptor even when onReady unregisters the
    // handler. A handler registered on two descriptors can tell from it which one was ready.
    h->seen.push_back(fd);
    if (h->onReady) h->onReady(fd);
  }
  static constexpr vst3::IEventHandlerVtbl kVtbl = {&F::queryOwn<vst3::IEventHandler_iid>,
                                                    &F::addRefSlot, &F::releaseSlot, &ready};
  F face_;
};

struct pipeFds {
  // -1 marks an end that the destructor must leave alone.
  int r = -1, w = -1;
  pipeFds() {
    int fds[2];
    // O_NONBLOCK is what lets drain() finish: on an empty pipe read returns -1 at once instead of
    // blocking the test.
    EXPECT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    r = fds[0], w = fds[1];
  }
  ~pipeFds() {
    if (r >= 0) ::close(r);
    if (w >= 0) ::close(w);
  }
  void put() { ASSERT_EQ(::write(w, "x", 1), 1); }
  void drain() {
    char buf[16];
    while (::read(r, buf, sizeof buf) > 0) {
    }
  }
};

// A loop on a clock the test moves by hand.
class RunLoopTest : public testing::Test {
 protected:
  // The lambda captures this and reads now on each call, so assigning now moves the loop's clock
  // without sleeping. loop has to be declared before rl, which is initialised from it.
  ObjectRef<RunLoop> loop = RunLoop::create([this] { return now; });
  // A raw pointer that holds no reference, so it must not be used once a test has let the loop go.
  vst3::IRunLoop* rl = loop->runLoop();
  TimePoint start{};
  TimePoint now{};

  // The time is absolute, counted from start, and a jump gets a single round however many
  // deadlines it crosses.
  void advanceTo(std::chrono::milliseconds t) {
    now = start + t;
    loop->RunOnce(0ms);
  }
  vst3::tresult addTimer(fakeTimer& t, uint64_t ms) {
    return rl->vtbl->registerTimer(rl, t.handler(), ms);
  }
  vst3::tresult dropTimer(fakeTimer& t) { return rl->vtbl->unregisterTimer(rl, t.handler()); }
  vst3::tresult addFd(fakeFdHandler& h, int fd) {
    return rl->vtbl->registerEventHandler(rl, h.handler(), fd);
  }
  vst3::tresult dropFd(fakeFdHandler& h) {
    return rl->vtbl->unregisterEventHandler(rl, h.handler());
  }
};

// Nothing fires at 0, because the first tick comes one full interval after registration. Steps of
// 1 ms hit each deadline exactly: 160 / 16 gives ten ticks and 160 / 40 gives four. At 80 and 160
// both timers are due in the same round.
TEST_F(RunLoopTest, TimersFireAtTheirInterval) {
  ObjectRef<fakeTimer> fast = fakeTimer::create(), slow = fakeTimer::create();
  std::vector<int64_t> fastAt;
  fast->onTick = [&] {
    fastAt.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(now - start).count());
  };
  ASSERT_EQ(addTimer(*fast, 16), vst3::kResultOk);
  ASSERT_EQ(addTimer(*slow, 40), vst3::kResultOk);
  for (int ms = 0; ms <= 160; ++ms) advanceTo(std::chrono::milliseconds(ms));
  EXPECT_EQ(fastAt, (std::vector<int64_t>{16, 32, 48, 64, 80, 96, 112, 128, 144, 160}));
  EXPECT_EQ(slow->ticks, 4);
  EXPECT_EQ(loop->timerCount(), 2u);
}

// Registered at 0 with 10 ms, the timer has missed nine deadlines (10 to 90) by 95, yet ticks
// once. The next deadline is 95 + 10 = 105, not 100, so 104 stays silent.
TEST_F(RunLoopTest, ATimerThatFellBehindFiresOnceAndStartsAgainFromNow) {
  ObjectRef<fakeTimer> t = fakeTimer::create();
  ASSERT_EQ(addTimer(*t, 10), vst3::kResultOk);
  advanceTo(95ms);
  EXPECT_EQ(t->ticks, 1);
  advanceTo(104ms);
  EXPECT_EQ(t->ticks, 1);
  advanceTo(105ms);
  EXPECT_EQ(t->ticks, 2);
}

TEST_F(RunLoopTest, RegistrationsAreCheckedAndHoldOneReference) {
  ObjectRef<fakeTimer> t = fakeTimer::create();
  ObjectRef<fakeFdHandler> h = fakeFdHandler::create();
  pipeFds p;
  EXPECT_EQ(rl->vtbl->registerTimer(rl, nullptr, 16), vst3::kInvalidArgument);
  EXPECT_EQ(addTimer(*t, 0), vst3::kInvalidArgument);
  // Removing something that was not registered is answered with kResultFalse, unlike the malformed
  // arguments around it, which give kInvalidArgument.
  EXPECT_EQ(dropTimer(*t), vst3::kResultFalse);
  EXPECT_EQ(rl->vtbl->registerEventHandler(rl, nullptr, p.r), vst3::kInvalidArgument);
  EXPECT_EQ(addFd(*h, -1), vst3::kInvalidArgument);
  EXPECT_EQ(dropFd(*h), vst3::kResultFalse);

  ASSERT_EQ(addTimer(*t, 16), vst3::kResultOk);
  // Again: the interval changes, the registration and its reference stay one.
  ASSERT_EQ(addTimer(*t, 5), vst3::kResultOk);
  EXPECT_EQ(t->refCount(), 2u);
  // 5 ms is enough only if the second interval replaced the first; with 16 ms still in force there
  // would be no tick.
  advanceTo(5ms);
  EXPECT_EQ(t->ticks, 1);

  ASSERT_EQ(addFd(*h, p.r), vst3::kResultOk);
  // The same handler with the same descriptor is refused rather than updated, unlike a timer
  // registered twice.
  EXPECT_EQ(addFd(*h, p.r), vst3::kInvalidArgument);
  ASSERT_EQ(addFd(*h, p.w), vst3::kResultOk);  // one handler, two descriptors
  // One reference is held by h and one by each of the two registrations.
  EXPECT_EQ(h->refCount(), 3u);
  EXPECT_EQ(dropFd(*h), vst3::kResultOk);  // both go
  EXPECT_EQ(loop->handlerCount(), 0u);
  EXPECT_EQ(h->refCount(), 1u);
  EXPECT_EQ(dropTimer(*t), vst3::kResultOk);
  EXPECT_EQ(t->refCount(), 1u);
}

// Both timers are due at 10 ms, and the expected counts rely on a, registered first, being called
// first. The loop must therefore check that a timer is still registered just before calling it,
// and must not walk a list that the callback can change under it.
TEST_F(RunLoopTest, ATimerMayUnregisterItselfAndOthersFromItsCallback) {
  ObjectRef<fakeTimer> a = fakeTimer::create(), b = fakeTimer::create();
  ASSERT_EQ(addTimer(*a, 10), vst3::kResultOk);
  ASSERT_EQ(addTimer(*b, 10), vst3::kResultOk);
  a->onTick = [&] {
    EXPECT_EQ(dropTimer(*a), vst3::kResultOk);
    // The loop's own reference for the call is still held.
    EXPECT_EQ(a->refCount(), 2u);
    EXPECT_EQ(dropTimer(*b), vst3::kResultOk);
  };
  advanceTo(10ms);
  EXPECT_EQ(a->ticks, 1);
  EXPECT_EQ(b->ticks, 0);  // due in the same round, but gone before its turn
  EXPECT_EQ(a->refCount(), 1u);
  EXPECT_EQ(b->refCount(), 1u);
  advanceTo(50ms);
  EXPECT_EQ(a->ticks, 1);
}

TEST_F(RunLoopTest, HandlersRunWhenTheirDescriptorIsReadable) {
  pipeFds p;
  ObjectRef<fakeFdHandler> h = fakeFdHandler::create();
  h->onReady = [&](int) { p.drain(); };
  ASSERT_EQ(addFd(*h, p.r), vst3::kResultOk);
  EXPECT_EQ(loop->RunOnce(0ms), 0u);
  p.put();
  // The 1000 ms is only an upper limit: the byte is already in the pipe, so the round returns at
  // once. The result is the number of handlers called.
  EXPECT_EQ(loop->RunOnce(1000ms), 1u);
  EXPECT_EQ(h->seen, std::vector<int>{p.r});
  EXPECT_EQ(loop->RunOnce(0ms), 0u);  // drained
  // A closed writer reads as end of file: the handler is told.
  ::close(p.w);
  // The destructor would otherwise close this number a second time, and it may belong to another
  // file by then.
  p.w = -1;
  // End of file stays readable for good, and draining cannot clear it, so the handler has to
  // unregister itself to stop being called.
  h->onReady = [&](int) { EXPECT_EQ(dropFd(*h), vst3::kResultOk); };
  EXPECT_EQ(loop->RunOnce(1000ms), 1u);
  EXPECT_EQ(h->refCount(), 1u);
}

TEST_F(RunLoopTest, AHandlerMayUnregisterItselfAndOthersFromItsCallback) {
  pipeFds p1, p2;
  ObjectRef<fakeFdHandler> a = fakeFdHandler::create(), b = fakeFdHandler::create();
  ASSERT_EQ(addFd(*a, p1.r), vst3::kResultOk);
  ASSERT_EQ(addFd(*b, p2.r), vst3::kResultOk);
  a->onReady = [&](int) {
    EXPECT_EQ(dropFd(*b), vst3::kResultOk);
    EXPECT_EQ(dropFd(*a), vst3::kResultOk);
  };
  p1.put();
  p2.put();
  // Two descriptors are ready but the result is 1: it counts calls made, and b was removed before
  // its turn.
  EXPECT_EQ(loop->RunOnce(1000ms), 1u);
  EXPECT_EQ(a->seen.size(), 1u);
  EXPECT_TRUE(b->seen.empty());  // readable in the same poll, but gone
  EXPECT_EQ(a->refCount(), 1u);
  EXPECT_EQ(b->refCount(), 1u);
}

TEST_F(RunLoopTest, ADescriptorClosedWithoutUnregisteringIsNoLongerPolled) {
  ObjectRef<fakeFdHandler> h = fakeFdHandler::create();
  int fds[2];
  // Plain descriptors instead of pipeFds, since both ends are closed by hand while the handler is
  // still registered.
  ASSERT_EQ(::pipe(fds), 0);
  ASSERT_EQ(addFd(*h, fds[0]), vst3::kResultOk);
  ::close(fds[0]);
  ::close(fds[1]);
  EXPECT_EQ(loop->RunOnce(0ms), 0u);
  // poll answers a closed descriptor at once (POLLNVAL); polled again, the
  // loop would spin instead of waiting.
  const auto begin = std::chrono::steady_clock::now();
  EXPECT_EQ(loop->RunOnce(20ms), 0u);
  // The bound is half the requested wait, which leaves room for an early wake-up but still fails
  // if poll returns at once.
  EXPECT_GE(std::chrono::steady_clock::now() - begin, 10ms);
  EXPECT_TRUE(h->seen.empty());
  // The registration outlives the polling: it can still be removed, and only then is its reference
  // dropped.
  EXPECT_EQ(dropFd(*h), vst3::kResultOk);
  EXPECT_EQ(h->refCount(), 1u);
}

TEST_F(RunLoopTest, DestroyingTheLoopReleasesWhatIsStillRegistered) {
  ObjectRef<fakeTimer> t = fakeTimer::create();
  ObjectRef<fakeFdHandler> h = fakeFdHandler::create();
  pipeFds p;
  ASSERT_EQ(addTimer(*t, 10), vst3::kResultOk);
  ASSERT_EQ(addFd(*h, p.r), vst3::kResultOk);
  // Assigning an empty reference drops the last one, so the loop is destroyed here and each count
  // falls from 2 to 1.
  loop = ObjectRef<RunLoop>();
  EXPECT_EQ(t->refCount(), 1u);
  EXPECT_EQ(h->refCount(), 1u);
}

TEST_F(RunLoopTest, ACallbackMayDropTheLastReferenceToTheLoop) {
  ObjectRef<fakeTimer> t = fakeTimer::create();
  ASSERT_EQ(addTimer(*t, 10), vst3::kResultOk);
  // The callback empties the member loop in the middle of the round, so the call goes through a
  // plain pointer. RunOnce must keep its object alive until it returns.
  RunLoop* raw = loop.get();
  t->onTick = [&] { loop = ObjectRef<RunLoop>(); };
  now = start + 10ms;
  raw->RunOnce(0ms);
  EXPECT_FALSE(loop);
  // Back to one reference: both the registration and the one held for the call are gone, although
  // the loop was dropped during that call.
  EXPECT_EQ(t->refCount(), 1u);
}

TEST(RunLoopRealTime, RunUntilStopAndRunFor) {
  ObjectRef<RunLoop> loop = RunLoop::create();
  vst3::IRunLoop* rl = loop->runLoop();
  ObjectRef<fakeTimer> t = fakeTimer::create();
  ASSERT_EQ(rl->vtbl->registerTimer(rl, t->handler(), 1), vst3::kResultOk);
  t->onTick = [&] {
    // Stop takes effect before another tick can come, which is why the count is exactly 3 after
    // Run returns.
    if (t->ticks == 3) loop->Stop();
  };
  loop->Run();
  EXPECT_EQ(t->ticks, 3);

  t->onTick = nullptr;
  const auto begin = std::chrono::steady_clock::now();
  // The Stop that ended Run must not carry over, or RunFor would return before its 20 ms are up.
  loop->RunFor(20ms);
  EXPECT_GE(std::chrono::steady_clock::now() - begin, 20ms);
  EXPECT_GT(t->ticks, 3);

  // From another thread: the poll is woken, or Run sees the earlier Stop.
  ASSERT_EQ(rl->vtbl->unregisterTimer(rl, t->handler()), vst3::kResultOk);
  // With the timer gone only this Stop can end Run. It may come before Run starts or while it is
  // waiting, and both orders have to work.
  std::thread stopper([&] { loop->Stop(); });
  loop->Run();
  stopper.join();
}

}  // namespace
}  // namespace host
