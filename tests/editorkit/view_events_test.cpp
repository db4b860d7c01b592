// The event path and the tick: logical coordinates, the host's wheel, focus
// and keys, gestures ended on focus loss and removal, a view removed from
// inside an event or by the system, the 256-event budget, idle ticks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editorkit/param_drag.h"
#include "tests/common/alloc_counter.h"
#include "tests/editorkit/kit_fixture.h"
#include "tests/editorkit/recording_params.h"

namespace kittest {
namespace {

using editortest::begin;
using editortest::end;
using editortest::ParamCall;
using Strings = std::vector<std::string>;

TEST_F(KitTest, WindowEventsReachTheContentInLogicalUnits) {
  ASSERT_FALSE(scalable().SetScaleFactor(2));
  ASSERT_FALSE(attach());
  ASSERT_EQ(geometryOf(child()).width, 880);
  sendMotion(101, 51);
  sendButton(1, true, 300, 90);
  ASSERT_TRUE(tickUntil([&] { return !content->eventsOf(native::EventPress).empty(); }));
  const auto moves = content->eventsOf(native::EventMove);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].X, 50.5);
  EXPECT_EQ(moves[0].Y, 25.5);
  const native::Event press = content->eventsOf(native::EventPress).at(0);
  EXPECT_EQ(press.X, 150);
  EXPECT_EQ(press.Y, 45);
  EXPECT_EQ(press.Button, native::ButtonLeft);
}

TEST_F(KitTest, TheHostsWheelComesAtTheLastPointerPosition) {
  content->onEvent = [](editorkit::Kit&, const native::Event& e) {
    return e.Kind == native::EventWheel;
  };
  EXPECT_FALSE(input().OnWheel(1));  // no window
  ASSERT_TRUE(scalable().SetScaleFactor(2) == support::Error());
  ASSERT_FALSE(attach());
  ASSERT_TRUE(input().OnWheel(1.5f));
  std::vector<native::Event> wheels = content->eventsOf(native::EventWheel);
  ASSERT_EQ(wheels.size(), 1u);
  EXPECT_EQ(wheels[0].X, 0);
  EXPECT_EQ(wheels[0].Y, 0);
  EXPECT_EQ(wheels[0].WheelY, 1.5);
  EXPECT_EQ(wheels[0].WheelX, 0);

  sendMotion(101, 61);
  ASSERT_TRUE(tickUntil([&] { return !content->eventsOf(native::EventMove).empty(); }));
  ASSERT_TRUE(input().OnWheel(-1));
  wheels = content->eventsOf(native::EventWheel);
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_EQ(wheels[1].X, 50.5);
  EXPECT_EQ(wheels[1].Y, 30.5);
  EXPECT_EQ(wheels[1].WheelY, -1);
}

TEST_F(KitTest, HostKeysGoToTheContentAndThenFlush) {
  ASSERT_FALSE(attach());
  EXPECT_TRUE(content->onTick == nullptr);
  const size_t paints = content->paints.size();
  content->onEvent = nullptr;
  EXPECT_TRUE(input().OnKey({'a', 0, 0}, true));
  EXPECT_FALSE(input().OnKey({0, 12, 0}, true));
  EXPECT_EQ(content->count("HostKey"), 2u);
  EXPECT_EQ(content->paints.size(), paints);  // nothing invalidated

  content->kit->Invalidate();
  EXPECT_TRUE(input().OnKey({'b', 0, 0}, false));
  EXPECT_EQ(content->paints.size(), paints + 1);

  view->Remove();
  EXPECT_FALSE(input().OnKey({'a', 0, 0}, true));
  EXPECT_EQ(content->count("HostKey"), 3u);
}

// A content that starts a gesture on a press and tracks its drag.
struct dragging {
  std::shared_ptr<editortest::RecordingParams> params =
      std::make_shared<editortest::RecordingParams>();
  editorkit::ParamDrag drag{params};
  bool captured = false;

  void install(recordingContent& c) {
    params->values = {{1, 0.5}};
    c.onAttached = [this](editorkit::Kit& kit) { kit.Track(drag); };
    c.onEvent = [this](editorkit::Kit& kit, const native::Event& e) {
      if (e.Kind != native::EventPress) return false;
      EXPECT_FALSE(drag.Begin(1, 0, 0));
      captured = kit.Capture();
      kit.Track(drag);  // again: still tracked once
      return true;
    };
  }
};

bool pointerGrabbedByOthers(xhost::Host& host) {
  xcb_connection_t* x = host.conn();
  xhost::reply<xcb_grab_pointer_reply_t> r(xcb_grab_pointer_reply(
      x,
      xcb_grab_pointer(x, 0, host.root(), 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                       XCB_NONE, XCB_CURRENT_TIME),
      nullptr));
  const bool grabbed = !r || r->status != XCB_GRAB_STATUS_SUCCESS;
  xcb_ungrab_pointer(x, XCB_CURRENT_TIME);
  host.sync();
  return grabbed;
}

TEST_F(KitTest, LosingFocusOrTheViewMidDragEndsTheGestureExactlyOnce) {
  struct tc {
    const char* name;
    std::function<void()> lose;
  };
  const std::vector<tc> cases = {
      {"host focus call", [this] { input().OnFocus(false); }},
      {"X11 focus change",
       [this] {
         xcb_set_input_focus(host.conn(), XCB_INPUT_FOCUS_PARENT, child(), XCB_CURRENT_TIME);
         host.sync();
         ASSERT_TRUE(tickUntil([&] { return !content->eventsOf(native::EventFocusIn).empty(); }));
         xcb_set_input_focus(host.conn(), XCB_INPUT_FOCUS_POINTER_ROOT, parent, XCB_CURRENT_TIME);
         host.sync();
         ASSERT_TRUE(tickUntil([&] { return !content->eventsOf(native::EventFocusOut).empty(); }));
       }},
      {"removal", [this] { view->Remove(); }},
  };
  for (const tc& c : cases) {
    SCOPED_TRACE(c.name);
    content = std::make_shared<recordingContent>();
    dragging d;
    d.install(*content);
    make();
    host.motion(1200, 900);  // the pointer outside, so focus follows the requests alone
    ASSERT_FALSE(attach());
    sendButton(1, true, 20, 20);
    ASSERT_TRUE(tickUntil([&] { return d.drag.Active(); }));
    EXPECT_TRUE(d.captured);
    EXPECT_TRUE(pointerGrabbedByOthers(host));

    c.lose();
    EXPECT_FALSE(d.drag.Active());
    EXPECT_EQ(d.params->calls, (std::vector<ParamCall>{begin(1), end(1)}));
    // The ungrab is not waited for, and the server serves its clients in
    // any order.
    EXPECT_TRUE(xhost::waitFor([&] { return !pointerGrabbedByOthers(host); }));
    // The content, told afterwards, ends nothing more; nor does a removal.
    d.drag.End();
    view->Remove();
    EXPECT_EQ(d.params->calls.size(), 2u);
  }
}

TEST_F(KitTest, AContentThatRemovesTheViewInsideAnEventCausesNoFlushAndNoFurtherCalls) {
  ASSERT_FALSE(attach());
  fake.fire();  // the window's first events (expose, focus) out of the way
  content->calls.clear();
  content->onEvent = [&](editorkit::Kit& kit, const native::Event& e) {
    if (e.Kind != native::EventMove) return false;
    kit.Invalidate();
    view->Remove();
    return true;
  };
  content->onTick = [](editorkit::Kit& kit) { kit.Invalidate(); };
  for (int16_t i = 0; i < 3; ++i) sendMotion(10 + i, 10);
  fake.fire();
  EXPECT_EQ(content->calls, (Strings{"Event move", "Detached"}));
  EXPECT_EQ(fake.running(), 0u);
  EXPECT_TRUE(children().empty());

  fake.fire();
  input().OnFocus(true);
  EXPECT_FALSE(input().OnWheel(1));
  EXPECT_EQ(content->calls, (Strings{"Event move", "Detached"}));
}

// ASan sees the content write into freed pixels if the removal frees them.
TEST_F(KitTest, AViewRemovedInsidePaintKeepsThePixelsUntilPaintReturns) {
  ASSERT_FALSE(attach());
  fake.fire();  // the window's first events
  content->onPaint = [&] { view->Remove(); };
  content->onTick = [](editorkit::Kit& kit) { kit.Invalidate(); };
  content->calls.clear();
  fake.fire();
  EXPECT_EQ(content->calls, (Strings{"Tick", "Paint", "Detached"}));
  EXPECT_TRUE(children().empty());
  content->onPaint = nullptr;
  ASSERT_FALSE(attach());
  EXPECT_NE(content->paints.back().serial, content->paints.front().serial);
}

TEST_F(KitTest, AWindowDestroyedUnderTheViewRemovesIt) {
  ASSERT_FALSE(attach());
  content->onTick = [](editorkit::Kit& kit) { kit.Invalidate(); };
  const size_t paints = content->paints.size();
  xcb_destroy_window(host.conn(), parent);
  host.sync();
  ASSERT_TRUE(tickUntil([&] { return content->count("Detached") == 1; }));
  EXPECT_EQ(content->calls[content->calls.size() - 2], "Event closed");
  EXPECT_EQ(fake.running(), 0u);
  EXPECT_EQ(content->paints.size(), paints);
  EXPECT_EQ(content->kit, nullptr);

  view->Remove();
  EXPECT_EQ(content->count("Detached"), 1u);
  parent = host.makeParent(500, 300);
  ASSERT_FALSE(attach());
  EXPECT_EQ(children().size(), 1u);
}

TEST_F(KitTest, OneTickPumpsAtMost256Events) {
  ASSERT_FALSE(attach());
  fake.fire();
  content->events.clear();
  for (int i = 0; i < 300; ++i) sendMotion(static_cast<int16_t>(i % 400), 5);
  fake.fire();
  EXPECT_EQ(content->eventsOf(native::EventMove).size(), 256u);
  fake.fire();
  EXPECT_EQ(content->eventsOf(native::EventMove).size(), 300u);
}

// A fast drag gives dozens of motion events per tick; painting after each
// would make every tick longer than the next one's events take to arrive.
TEST_F(KitTest, ATickWithManyEventsPaintsAndPresentsOnce) {
  ASSERT_FALSE(attach());
  fake.fire();
  int presents = 0;
  static_cast<native::x11Window*>(native::backendOf(*content->kit->Window()))->onPutImage =
      [&presents](int32_t y0, int32_t) { presents += y0 == 0; };
  content->onEvent = [](editorkit::Kit& kit, const native::Event& e) {
    kit.Invalidate();
    return e.Kind == native::EventMove;
  };
  content->events.clear();
  const size_t paints = content->paints.size();
  for (int16_t i = 0; i < 40; ++i) sendMotion(static_cast<int16_t>(10 + i), 20);
  fake.fire();
  EXPECT_EQ(content->eventsOf(native::EventMove).size(), 40u);
  EXPECT_EQ(content->paints.size(), paints + 1);
  EXPECT_EQ(presents, 1);
  // The paint comes after the tick's own call, which sees every event.
  EXPECT_EQ(content->calls[content->calls.size() - 2], "Tick");
  EXPECT_EQ(content->calls.back(), "Paint");

  // A host call is a batch of its own and is shown at once.
  ASSERT_FALSE(input().OnWheel(1));
  EXPECT_EQ(content->paints.size(), paints + 2);
  EXPECT_EQ(presents, 2);
}

TEST_F(KitTest, TicksAllocateNothingAndAnIdleOneTouchesNoPixels) {
  ASSERT_FALSE(attach());
  fake.fire();
  content->calls.reserve(4096);
  content->paints.reserve(4096);
  const size_t paints = content->paints.size();
  {
    alloctest::Scope scope;
    for (int i = 0; i < 100; ++i) fake.fire();
    EXPECT_EQ(scope.count(), 0);
  }
  EXPECT_EQ(content->paints.size(), paints);
  EXPECT_EQ(content->count("Tick"), 101u);

  // Repainting every tick reuses the frame (and the window's converted
  // copy) as well.
  content->onTick = [](editorkit::Kit& kit) { kit.Invalidate(); };
  fake.fire();
  {
    alloctest::Scope scope;
    for (int i = 0; i < 20; ++i) fake.fire();
    EXPECT_EQ(scope.count(), 0);
  }
  ASSERT_EQ(content->paints.size(), paints + 21);
  EXPECT_EQ(content->paints.back().serial, content->paints[paints].serial);
}

}  // namespace
}  // namespace kittest
