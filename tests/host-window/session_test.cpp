// The editor session: scaled editors and the host's resize, values changed
// by the host shown, idle ticks that draw nothing, and a host window
// destroyed under the editor.
#include <gtest/gtest.h>

#include "tests/host-window/probe_host.h"

namespace probetest {
namespace {

using namespace std::chrono_literals;

class SessionTest : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_X_DISPLAY();
    ASSERT_TRUE(h.driver);
  }
  pngio::RgbaImage shot(hostwin::EditorSession& s) {
    pngio::RgbaImage img;
    EXPECT_FALSE(s.window().Capture(img));
    return img;
  }

  probeHost h;
};

TEST_F(SessionTest, AScaledEditorAsksForItsSizeAndTheHostWindowFollows) {
  auto s = h.open(2);
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->WaitFirstFrame(3s));
  EXPECT_EQ(s->frame().resizeRequests(), 1);
  EXPECT_EQ(s->window().width(), 400);
  EXPECT_EQ(s->window().height(), 200);
  EXPECT_EQ(pngio::DifferingPixels(shot(*s), probeImage(2, 0.25, false)), 0u);

  ASSERT_FALSE(s->SetScale(1));
  EXPECT_EQ(s->frame().resizeRequests(), 2);
  EXPECT_EQ(s->window().width(), 200);
  EXPECT_TRUE(showsSoon(*s, probeImage(1, 0.25, false)));
}

TEST_F(SessionTest, IdleTicksDrawNothingAndAValueTheHostSetsShows) {
  auto s = h.open();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->WaitFirstFrame(3s));
  // Past the first ticks (the expose of the new child sends the frame once
  // more).
  s->RunUntil([] { return false; }, 100ms);
  s->window().Sync();
  s->window().ResetDamage();
  s->RunUntil([] { return false; }, 100ms);
  s->window().Sync();
  EXPECT_EQ(s->window().damage().events(), 0u) << "idle ticks drew";

  vst3::IEditController* c = h.controller();
  c->vtbl->setParamNormalized(c, 0, 0.75);
  EXPECT_TRUE(showsSoon(*s, probeImage(1, 0.75, false)));
}

TEST_F(SessionTest, AHostWindowDestroyedBeforeTheViewIsRemovedLeavesEverythingUsable) {
  for (int round = 0; round < 3; ++round) {
    auto s = h.open();
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->WaitFirstFrame(3s));
    s->window().Destroy();
    s->RunUntil([] { return false; }, 40ms);
    s->Close();
    EXPECT_EQ(h.loop->timerCount(), 0u);
    EXPECT_EQ(h.loop->handlerCount(), 0u);
  }
  auto again = h.open();
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->WaitFirstFrame(3s));
}

}  // namespace
}  // namespace probetest
