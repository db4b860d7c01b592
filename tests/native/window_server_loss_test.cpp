// An X server that goes away mid-session, and one that is not there at all.
// Each test runs its own Xvfb; the shared display is never touched.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "xvfb.h"

namespace {

using xhost::Host;
using xhost::PrivateXvfb;
using xhost::Recorder;

#define REQUIRE_XVFB(x)                                            \
  do {                                                             \
    if ((x).display().empty()) {                                   \
      if (xhost::displayRequired()) FAIL() << "cannot start Xvfb"; \
      GTEST_SKIP() << "Xvfb is not available";                     \
    }                                                              \
  } while (0)

// Reads the end of the host's dead connection, so that the test's own
// teardown sends nothing to the vanished server.
void notice(Host& host) { std::free(xcb_poll_for_event(host.conn())); }

TEST(ServerLoss, KillingTheServerLeavesTheProcessRunningAndTheNextCallsFailCleanly) {
  PrivateXvfb x;
  REQUIRE_XVFB(x);
  xhost::DisplayScope scope(x.display());
  Host host;
  ASSERT_TRUE(host.ok());
  Recorder rec;
  auto w = xhost::open(host.makeParent(100, 50), rec, {100, 50});
  ASSERT_TRUE(w);
  std::vector<uint8_t> pix(100 * 50 * 4, 0x7F);
  const native::Image img{pix, 100, 50, 400};
  ASSERT_FALSE(w->Present(img, {0, 0, 100, 50}));
  ASSERT_TRUE(w->Alive());

  x.stop();
  notice(host);

  // The first write to the dead socket raises SIGPIPE inside the layer.
  EXPECT_TRUE(support::is(w->Present(img, {0, 0, 100, 50}), native::ErrParentGone()));
  EXPECT_TRUE(support::is(w->Present(img, {0, 0, 100, 50}), native::ErrParentGone()));
  EXPECT_FALSE(w->Alive());
  EXPECT_TRUE(support::is(w->Resize({120, 50}), native::ErrParentGone()));
  EXPECT_FALSE(w->Capture());
  w->ReleaseCapture();
  w->Focus();
  rec.take();
  w->Pump(256);
  w->Pump(256);
  int closed = 0;
  for (auto& e : rec.events) closed += e.Kind == native::EventClosed;
  EXPECT_EQ(closed, 1);
  rec.take();
  w->RequestClipboardText();
  ASSERT_EQ(rec.events.size(), 1u);
  EXPECT_FALSE(rec.events[0].Ok);
  EXPECT_FALSE(w->SetClipboardText("gone").message().empty());
  w->Close();
  EXPECT_TRUE(w->Closed());
}

TEST(ServerLoss, ClipboardOwnerOfAVanishedServerStopsAndTheNextCopyServesAgain) {
  {
    PrivateXvfb first;
    REQUIRE_XVFB(first);
    xhost::DisplayScope scope(first.display());
    Host host;
    ASSERT_TRUE(host.ok());
    Recorder rec;
    auto w = xhost::open(host.makeParent(10, 10), rec, {10, 10});
    ASSERT_TRUE(w);
    ASSERT_FALSE(w->SetClipboardText("first"));
    EXPECT_EQ(xhost::servingThreads(), 1);
    first.stop();
    notice(host);
    // The serving thread sees its connection end and leaves.
    EXPECT_TRUE(xhost::waitFor([&] { return xhost::servingThreads() == 0; }));
    EXPECT_FALSE(w->SetClipboardText("lost").message().empty());
  }
  PrivateXvfb second;
  REQUIRE_XVFB(second);
  xhost::DisplayScope scope(second.display());
  Host host;
  ASSERT_TRUE(host.ok());
  Recorder rec;
  auto w = xhost::open(host.makeParent(10, 10), rec, {10, 10});
  ASSERT_TRUE(w);
  ASSERT_FALSE(w->SetClipboardText("second"));
  EXPECT_EQ(xhost::run({"xclip", "-o", "-selection", "clipboard"}).value_or(""), "second");
  EXPECT_EQ(xhost::servingThreads(), 1);
  w.reset();
  second.stop();
  notice(host);
}

// The test host itself on a server that is gone: the test fails, with a
// message, instead of the program crashing on a missing screen.
TEST(ServerLoss, TheTestHostWithoutAServerFailsTheTestCleanly) {
  std::string display;
  {
    PrivateXvfb probe;
    REQUIRE_XVFB(probe);
    display = probe.display();
  }
  xhost::DisplayScope scope(display);
  testing::TestPartResultArray failures;
  {
    testing::ScopedFakeTestPartResultReporter only(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    Host host;
    EXPECT_FALSE(host.ok());
    EXPECT_EQ(host.root(), 0u);
    EXPECT_EQ(host.findVisual(32, XCB_VISUAL_CLASS_TRUE_COLOR), 0u);
    EXPECT_EQ(host.makeParent(10, 10), 0u);
    EXPECT_EQ(host.makeInputOnly(10, 10), 0u);
  }
  // The connection, then each window asked for; nothing else went wrong.
  ASSERT_EQ(failures.size(), 3);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message())
                .find("xhost: cannot connect to the X display"),
            std::string::npos);
  for (int i = 1; i < 3; ++i) {
    EXPECT_TRUE(failures.GetTestPartResult(i).nonfatally_failed());
    EXPECT_NE(std::string(failures.GetTestPartResult(i).message())
                  .find("xhost: no X connection to make a window on"),
              std::string::npos);
  }
}

TEST(ServerLoss, OpenWithoutAServerReturnsTheConnectionError) {
  std::string display;
  {
    PrivateXvfb probe;
    REQUIRE_XVFB(probe);
    display = probe.display();
  }
  // That display is free again now.
  xhost::DisplayScope scope(display);
  native::Options o;
  o.Size = {10, 10};
  auto [w, err] = native::Window::Open(native::PlatformX11, 0x200001, o);
  EXPECT_FALSE(w);
  EXPECT_EQ(err.message(),
            "native: cannot connect to X server \"" + display + "\": connection refused or lost");
}

}  // namespace
