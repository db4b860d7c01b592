// The test host's timer-support and posix-fd-support on its run loop: the
// bound plug-in's callbacks come with the ids and descriptors it
// registered, and the mistakes the reference host treats as fatal are
// refused and counted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "clap/ext/posix_fd_support.h"
#include "clap/ext/timer_support.h"
#include "host/clap/clap_host.h"

namespace {

using namespace std::chrono_literals;

// A plug-in record with only what the loop calls: its timer and descriptor
// tables (either may be missing) and a record of the calls.
struct callbackPlugin {
  // Read on each get_extension call, so a test can clear one after Bind and the next lookup finds
  // no table.
  bool timers = true, fds = true;
  std::vector<clap::id> ticks;
  std::vector<int> ready;
  // Value-initialised, so the callbacks the constructor does not set stay null.
  clap::plugin record{};

  callbackPlugin() {
    // Ties the record to this address; a copied or moved callbackPlugin would still report into
    // the old object.
    record.plugin_data = this;
    record.get_extension = [](const clap::plugin* p, const char* id) -> const void* {
      // Static, so the returned pointer stays valid after the call. All instances share the
      // tables, and their lambdas capture nothing, so the instance is recovered through
      // plugin_data.
      static const clap::plugin_timer_support t = {[](const clap::plugin* q, clap::id timer) {
        self(q).ticks.push_back(timer);
      }};
      static const clap::plugin_posix_fd_support f = {
          [](const clap::plugin* q, int fd, clap::posix_fd_flags) { self(q).ready.push_back(fd); }};
      if (clap::idIs(id, clap::EXT_TIMER_SUPPORT) && self(p).timers) return &t;
      if (clap::idIs(id, clap::EXT_POSIX_FD_SUPPORT) && self(p).fds) return &f;
      return nullptr;
    };
  }
  static callbackPlugin& self(const clap::plugin* p) {
    return *static_cast<callbackPlugin*>(p->plugin_data);
  }
};

struct loopFixture {
  // Binding waits for the constructor body, when plugin and host both exist.
  loopFixture() : host(options()) { host.Bind(&plugin.record); }
  // Unbinds while plugin is still alive, before any member is destroyed.
  ~loopFixture() { host.Bind(nullptr); }
  host::ClapHostOptions options() {
    host::ClapHostOptions o;
    // Reads now through the fixture at each call, so time moves only when step() advances it and
    // the timer tests need no real waiting.
    o.clock = [this] { return now; };
    return o;
  }
  template <class T>
  const T* ext(const char* id) {
    // The cast is unchecked: T must be the table type that belongs to id. A null result stays
    // null, so callers test for it.
    return static_cast<const T*>(host.record()->get_extension(host.record(), id));
  }
  void step(std::chrono::milliseconds by) {
    // Time moves first, so a timer falling due exactly at the new time is seen by this pass; the
    // zero timeout keeps the pass from waiting.
    now += by;
    host.loop().RunOnce(0ms);
  }

  std::chrono::steady_clock::time_point now{};
  callbackPlugin plugin;
  // Declared last, so now and plugin are built before it and destroyed after it.
  host::ClapHost host;
};

TEST(ClapHostLoop, TimersTickWithTheirIdsUntilUnregistered) {
  loopFixture f;
  const auto* t = f.ext<clap::host_timer_support>(clap::EXT_TIMER_SUPPORT);
  ASSERT_NE(t, nullptr);
  clap::id fast = 0, slow = 0;
  ASSERT_TRUE(t->register_timer(f.host.record(), 10, &fast));
  ASSERT_TRUE(t->register_timer(f.host.record(), 30, &slow));
  EXPECT_NE(fast, slow);
  // Passes run at 10, 20 and 30 ms. The fast timer is due on each and the slow one only on the
  // last, where the expected order puts fast first.
  for (int i = 0; i < 3; ++i) f.step(10ms);
  EXPECT_EQ(f.plugin.ticks, (std::vector<clap::id>{fast, fast, fast, slow}));
  ASSERT_TRUE(t->unregister_timer(f.host.record(), fast));
  f.plugin.ticks.clear();
  // Time goes on to 40, 50 and 60 ms, so slow is due once more, at 60.
  for (int i = 0; i < 3; ++i) f.step(10ms);
  EXPECT_EQ(f.plugin.ticks, (std::vector<clap::id>{slow}));
  EXPECT_EQ(f.host.faults(), 0);
}

TEST(ClapHostLoop, ADescriptorIsServedWhileReadableUntilUnregistered) {
  loopFixture f;
  const auto* d = f.ext<clap::host_posix_fd_support>(clap::EXT_POSIX_FD_SUPPORT);
  ASSERT_NE(d, nullptr);
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  ASSERT_TRUE(d->register_fd(f.host.record(), p[0], clap::POSIX_FD_READ));
  EXPECT_EQ(f.host.fds(), (std::vector<int>{p[0]}));
  // The pipe is still empty, so a callback here would mean the loop reports descriptors that are
  // not readable.
  f.step(1ms);
  EXPECT_TRUE(f.plugin.ready.empty());
  ASSERT_EQ(::write(p[1], "x", 1), 1);
  f.step(1ms);
  EXPECT_EQ(f.plugin.ready, (std::vector<int>{p[0]}));
  EXPECT_TRUE(d->modify_fd(f.host.record(), p[0], clap::POSIX_FD_READ | clap::POSIX_FD_ERROR));
  ASSERT_TRUE(d->unregister_fd(f.host.record(), p[0]));
  f.plugin.ready.clear();
  // The byte was never read, so the pipe is still readable; silence now can only come from the
  // unregistration.
  f.step(1ms);
  EXPECT_TRUE(f.plugin.ready.empty());
  EXPECT_EQ(f.host.faults(), 0);
  ::close(p[0]);
  ::close(p[1]);
}

TEST(ClapHostLoop, ThePlugInsMistakesAreRefusedAndCounted) {
  struct mistake {
    const char* what;
    // A plain function pointer, so the case lambdas capture nothing and get all they use as
    // arguments.
    void (*make)(loopFixture& f, const clap::host_timer_support& t,
                 const clap::host_posix_fd_support& d);
  };
  const mistake cases[] = {
      {"a timer without the plug-in's timer table",
       [](loopFixture& f, const clap::host_timer_support& t, const clap::host_posix_fd_support&) {
         f.plugin.timers = false;
         clap::id id = 0;
         EXPECT_FALSE(t.register_timer(f.host.record(), 16, &id));
       }},
      {"an unknown timer id",
       [](loopFixture& f, const clap::host_timer_support& t, const clap::host_posix_fd_support&) {
         EXPECT_FALSE(t.unregister_timer(f.host.record(), 77));
       }},
      {"a descriptor without the plug-in's table",
       [](loopFixture& f, const clap::host_timer_support&, const clap::host_posix_fd_support& d) {
         f.plugin.fds = false;
         EXPECT_FALSE(d.register_fd(f.host.record(), 0, clap::POSIX_FD_READ));
       }},
      {"a descriptor twice",
       [](loopFixture& f, const clap::host_timer_support&, const clap::host_posix_fd_support& d) {
         // The loop is never run in this case, so it does not matter whether descriptor 0 is
         // readable.
         EXPECT_TRUE(d.register_fd(f.host.record(), 0, clap::POSIX_FD_READ));
         EXPECT_FALSE(d.register_fd(f.host.record(), 0, clap::POSIX_FD_READ));
         // Removes the accepted first registration; otherwise the shared check that fds() is empty
         // would fail.
         EXPECT_TRUE(d.unregister_fd(f.host.record(), 0));
       }},
      {"an unknown descriptor",
       [](loopFixture& f, const clap::host_timer_support&, const clap::host_posix_fd_support& d) {
         EXPECT_FALSE(d.unregister_fd(f.host.record(), 5));
         EXPECT_FALSE(d.modify_fd(f.host.record(), 5, clap::POSIX_FD_READ));
       }},
      {"a timer off the main thread",
       [](loopFixture& f, const clap::host_timer_support& t, const clap::host_posix_fd_support&) {
         std::thread other([&] {
           clap::id id = 0;
           EXPECT_FALSE(t.register_timer(f.host.record(), 16, &id));
         });
         // Joins before the shared checks read the host, so the refused call has finished and id
         // and the captured references outlive the thread.
         other.join();
       }},
  };
  for (const mistake& m : cases) {
    SCOPED_TRACE(m.what);
    // A new fixture for each case, so faults and cleared table flags do not carry over.
    loopFixture f;
    const auto* t = f.ext<clap::host_timer_support>(clap::EXT_TIMER_SUPPORT);
    const auto* d = f.ext<clap::host_posix_fd_support>(clap::EXT_POSIX_FD_SUPPORT);
    ASSERT_TRUE(t && d);
    m.make(f, *t, *d);
    // At least one rather than exactly one, because the unknown-descriptor case makes two refused
    // calls.
    EXPECT_GE(f.host.faults(), 1);
    EXPECT_TRUE(f.host.timers().empty());
    EXPECT_TRUE(f.host.fds().empty());
  }
}

TEST(ClapHostLoop, ExtensionsLeftOutAreNotOffered) {
  // Each pass switches off one option: 0 drops gui, 1 timers, 2 fds. The other two must still be
  // offered, which shows the switches are independent.
  for (int leftOut = 0; leftOut < 3; ++leftOut) {
    host::ClapHostOptions o;
    o.gui = leftOut != 0;
    o.timers = leftOut != 1;
    o.fds = leftOut != 2;
    host::ClapHost h(o);
    const clap::host* r = h.record();
    EXPECT_EQ(r->get_extension(r, clap::EXT_GUI) != nullptr, o.gui);
    EXPECT_EQ(r->get_extension(r, clap::EXT_TIMER_SUPPORT) != nullptr, o.timers);
    EXPECT_EQ(r->get_extension(r, clap::EXT_POSIX_FD_SUPPORT) != nullptr, o.fds);
  }
}

}  // namespace
