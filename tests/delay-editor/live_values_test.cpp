// Values the host changes show on screen at the next tick, exactly as a
// freshly opened editor would show them; ticks with nothing changed draw
// nothing at all.
#include <gtest/gtest.h>

#include "tests/delay-editor/delay_host.h"

namespace delaytest {
namespace {

class LiveValues : public testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_X_DISPLAY();
    ASSERT_TRUE(h.ok());
    session = h.open();
    ASSERT_TRUE(session);
    h.settle(*session);
  }
  // What a newly opened editor shows for the instance's current values.
  pngio::RgbaImage fresh() {
    auto other = h.open();
    EXPECT_TRUE(other);
    pngio::RgbaImage img;
    if (other) {
      EXPECT_FALSE(other->window().Capture(img));
    }
    return img;
  }
  // The frame after exactly one tick.
  pngio::RgbaImage afterOneTick() {
    h.tick();
    return shownFrame(*session);
  }

  delayHost h;
  std::unique_ptr<hostwin::EditorSession> session;
};

TEST_F(LiveValues, IdleTicksDrawNothing) {
  hostwin::HostWindow& w = session->window();
  // The last tick's round trip makes the server handle whatever the ticks
  // before it sent.
  h.tick(10);
  w.Sync();
  EXPECT_EQ(w.damage().events(), 0u);
}

TEST_F(LiveValues, AutomationShowsWithinOneTick) {
  pngio::RgbaImage before;
  ASSERT_FALSE(session->window().Capture(before));
  vst3::IEditController* c = h.controller();
  c->vtbl->setParamNormalized(c, kFeedback, 0.5);
  c->vtbl->setParamNormalized(c, kInvert, 1);
  const pngio::RgbaImage shown = afterOneTick();
  EXPECT_GT(pngio::DifferingPixels(shown, before), 0u);
  EXPECT_EQ(pngio::DifferingPixels(shown, fresh()), 0u);
}

TEST_F(LiveValues, AProgramSwitchShowsWithinOneTick) {
  const host::ParameterEntry* program = h.params.programChange();
  ASSERT_TRUE(program);
  ASSERT_EQ(program->id, kProgram);
  double v = 0;
  ASSERT_FALSE(h.params.resolve(*program, "2", false, v));
  pngio::RgbaImage before;
  ASSERT_FALSE(session->window().Capture(before));

  vst3::IEditController* c = h.controller();
  c->vtbl->setParamNormalized(c, kProgram, v);
  // The selection takes effect at the processor's next block, as in a host
  // whose audio runs.
  h.driver->process(64);
  // A new instance's program 2 is all zeros: delay 0, wet 0.
  ASSERT_EQ(h.value(kWet), 0) << "the program was not applied";
  ASSERT_EQ(h.value(kLength), 0);
  const pngio::RgbaImage shown = afterOneTick();
  EXPECT_GT(pngio::DifferingPixels(shown, before), 0u);
  EXPECT_EQ(pngio::DifferingPixels(shown, fresh()), 0u);
}

}  // namespace
}  // namespace delaytest
