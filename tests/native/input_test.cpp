// Pointer input through real X input (XTEST).
#include <gtest/gtest.h>

#include "x_host.h"

namespace {

using native::Event;
using xhost::Host;
using xhost::Recorder;

// Parent at the screen's corner so root and window coordinates agree.
struct pointerFixture {
  // Members are destroyed in reverse order: the window goes first, then the recorder it reports
  // to, and the host last.
  Host host;
  Recorder rec;
  std::unique_ptr<native::Window> w;
  bool open() {
    const xcb_window_t parent = host.makeParent(440, 190);
    w = xhost::open(parent, rec);
    if (!w) return false;
    host.motion(300, 300);  // outside, so entering is seen
    w->Pump(256);
    // Drops what opening the window produced, so a test starts with an empty record.
    rec.take();
    return true;
  }
  // The result of the wait is not passed on. On a timeout the caller gets whatever arrived, and
  // its check on find() then fails. Taking the record means that each call returns just the events
  // since the last one.
  std::vector<Event> until(native::EventKind k) {
    xhost::pumpUntil(*w, rec, [k](auto& ev) { return xhost::hasKind(ev, k); });
    return rec.take();
  }
  // The result points into `evs`, so it is valid only until that vector is reassigned. The tests
  // finish with one pointer before they store the next batch in the same variable.
  static const Event* find(const std::vector<Event>& evs, native::EventKind k) {
    for (auto& e : evs)
      if (e.Kind == k) return &e;
    return nullptr;
  }
};

TEST(Pointer, PressMotionReleaseCarryPositionButtonsAndModifiers) {
  REQUIRE_X_DISPLAY();
  pointerFixture f;
  ASSERT_TRUE(f.open());
  const uint8_t shift = f.host.keycodeOf(0xFFE1);  // Shift_L
  // X keycodes start at 8, so 0 cannot be a real key.
  ASSERT_NE(shift, 0);

  f.host.motion(100, 50);
  auto evs = f.until(native::EventMove);
  const Event* enter = f.find(evs, native::EventEnter);
  ASSERT_TRUE(enter);
  EXPECT_EQ(enter->X, 100);
  EXPECT_EQ(enter->Y, 50);

  f.host.key(shift, true);
  f.host.button(1, true);
  evs = f.until(native::EventPress);
  const Event* press = f.find(evs, native::EventPress);
  ASSERT_TRUE(press);
  EXPECT_EQ(press->Button, native::ButtonLeft);
  EXPECT_EQ(press->RawButton, 1u);
  EXPECT_EQ(press->Clicks, 1);
  EXPECT_EQ(press->X, 100);
  EXPECT_EQ(press->Y, 50);
  EXPECT_EQ(press->Buttons, 0);  // the state is the one before the press
  EXPECT_EQ(press->Mods, native::ModShift);
  EXPECT_EQ(press->RawState & 1, 1u);

  f.host.motion(130, 70);
  evs = f.until(native::EventMove);
  const Event* move = f.find(evs, native::EventMove);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->X, 130);
  EXPECT_EQ(move->Y, 70);
  EXPECT_EQ(move->Buttons, native::ButtonBit(native::ButtonLeft));
  EXPECT_EQ(move->Mods, native::ModShift);
  // 0x101 is the Shift bit 0x001 plus the bit for button 1, 0x100.
  EXPECT_EQ(move->RawState, 0x101u);

  // Shift goes up before the button, so the release has no modifier. The left button is still
  // listed because the state is the one before the release.
  f.host.key(shift, false);
  f.host.button(1, false);
  evs = f.until(native::EventRelease);
  const Event* release = f.find(evs, native::EventRelease);
  ASSERT_TRUE(release);
  EXPECT_EQ(release->Button, native::ButtonLeft);
  EXPECT_EQ(release->Buttons, native::ButtonBit(native::ButtonLeft));
  EXPECT_EQ(release->Mods, 0);

  f.host.motion(300, 300);
  evs = f.until(native::EventLeave);
  ASSERT_TRUE(f.find(evs, native::EventLeave));
}

TEST(Pointer, OtherButtonsAndTheirMasks) {
  REQUIRE_X_DISPLAY();
  pointerFixture f;
  ASSERT_TRUE(f.open());
  f.host.motion(10, 10);
  f.until(native::EventMove);
  struct tc {
    uint8_t raw;
    native::Button button;
    native::ButtonSet held;
  };
  // The core protocol's state has bits for buttons 1 to 5 only, so 8, 9 and 10 are not shown as
  // held at their own release. Button 10 has no name here but is still delivered, with its raw
  // number.
  for (const tc c : {tc{2, native::ButtonMiddle, native::ButtonBit(native::ButtonMiddle)},
                     tc{3, native::ButtonRight, native::ButtonBit(native::ButtonRight)},
                     tc{8, native::ButtonBack, 0}, tc{9, native::ButtonForward, 0},
                     tc{10, native::ButtonNone, 0}}) {
    SCOPED_TRACE(int(c.raw));
    f.host.button(c.raw, true);
    f.host.button(c.raw, false);
    auto evs = f.until(native::EventRelease);
    const Event* p = f.find(evs, native::EventPress);
    const Event* r = f.find(evs, native::EventRelease);
    ASSERT_TRUE(p && r);
    EXPECT_EQ(p->Button, c.button);
    EXPECT_EQ(p->RawButton, c.raw);
    EXPECT_EQ(r->Button, c.button);
    EXPECT_EQ(r->Buttons, c.held);
  }
}

TEST(Pointer, WheelButtonsGiveOneWheelEventPerPressAndNothingOnRelease) {
  REQUIRE_X_DISPLAY();
  pointerFixture f;
  ASSERT_TRUE(f.open());
  f.host.motion(40, 30);
  f.until(native::EventMove);
  const uint8_t shift = f.host.keycodeOf(0xFFE1);
  f.host.key(shift, true);
  // Button 4 is expected as y = 1, 5 as y = -1, 6 as x = -1 and 7 as x = 1, in that order.
  for (uint8_t b = 4; b <= 7; ++b) {
    f.host.button(b, true);
    f.host.button(b, false);
  }
  f.host.key(shift, false);
  f.host.button(1, true);  // a marker after the wheel
  f.host.button(1, false);
  // Waiting for the marker's release means that the wheel events before it have arrived. If a
  // wheel button gave a release, the wait would end there and the loop below would report it.
  auto evs = f.until(native::EventRelease);
  struct notch {
    double x, y;
  };
  std::vector<notch> seen;
  for (auto& e : evs) {
    if (e.Kind == native::EventWheel) {
      seen.push_back({e.WheelX, e.WheelY});
      EXPECT_EQ(e.X, 40);
      EXPECT_EQ(e.Y, 30);
      // Shift travels with the notch, for fine adjustment.
      EXPECT_EQ(e.Mods, native::ModShift);
    }
    EXPECT_FALSE((e.Kind == native::EventPress || e.Kind == native::EventRelease) &&
                 e.RawButton >= 4 && e.RawButton <= 7);
  }
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].y, 1);
  EXPECT_EQ(seen[1].y, -1);
  EXPECT_EQ(seen[2].x, -1);
  EXPECT_EQ(seen[3].x, 1);
  EXPECT_EQ(seen[0].x, 0);
  EXPECT_EQ(seen[2].y, 0);
}

TEST(Pointer, CaptureGrabsThePointerUntilReleased) {
  REQUIRE_X_DISPLAY();
  pointerFixture f;
  ASSERT_TRUE(f.open());
  ASSERT_TRUE(f.w->Capture());
  xcb_connection_t* x = f.host.conn();
  // Tries to grab from the host's connection, which the server refuses while another client holds
  // the pointer. With no reply it returns 255, which matches no grab status.
  auto tryGrab = [&] {
    xhost::reply<xcb_grab_pointer_reply_t> r(xcb_grab_pointer_reply(
        x,
        xcb_grab_pointer(x, 0, f.host.root(), 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                         XCB_NONE, XCB_CURRENT_TIME),
        nullptr));
    return r ? r->status : 255;
  };
  EXPECT_EQ(tryGrab(), XCB_GRAB_STATUS_ALREADY_GRABBED);
  f.w->ReleaseCapture();
  EXPECT_TRUE(f.w->Alive());  // round trip: the ungrab has been processed
  EXPECT_EQ(tryGrab(), XCB_GRAB_STATUS_SUCCESS);
  // The successful try left the host itself holding the pointer, so it is given back.
  xcb_ungrab_pointer(x, XCB_CURRENT_TIME);
  f.host.sync();
}

}  // namespace
