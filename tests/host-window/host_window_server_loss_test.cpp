// The X server going away under an open editor: the host window reports it
// once and stops being served (no spinning on a hung-up descriptor), the
// editor's next tick finds its window gone, and closing everything works.
#include <gtest/gtest.h>
#include <signal.h>

#include "tests/host-window/probe_host.h"
#include "tests/native/xvfb.h"

namespace probetest {
namespace {

using namespace std::chrono_literals;

TEST(ServerLoss, TheHostWindowReportsALostServerOnceAndEverythingClosesCleanly) {
  signal(SIGPIPE, SIG_IGN);
  xhost::PrivateXvfb server;
  ASSERT_FALSE(server.display().empty()) << "no private Xvfb";
  xhost::DisplayScope scope(server.display());
  probeHost h;
  ASSERT_TRUE(h.driver);
  auto s = h.open();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->WaitFirstFrame(3s));
  int lost = 0;
  s->window().onConnectionLost = [&] { ++lost; };

  server.stop();
  EXPECT_TRUE(s->RunUntil([&] { return lost == 1; }, 3s));
  EXPECT_EQ(h.loop->handlerCount(), 0u);
  // Ticks go on meanwhile; the loop neither spins nor stops.
  const size_t ran = h.loop->RunOnce(50ms);
  EXPECT_LE(ran, 1u);
  EXPECT_EQ(lost, 1);
  s->Close();
  EXPECT_EQ(h.loop->timerCount(), 0u);
}

}  // namespace
}  // namespace probetest
