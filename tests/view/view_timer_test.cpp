// Editor timers through the host's run loop: intervals, when they may run,
// stopping (by the editor, on removal, on destruction), late ticks, and the
// re-entrant cases: a tick that stops its own timer, a tick whose resize
// request makes the host release the view.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/plug_frame.h"
#include "host/run_loop.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/format_layer/core_errors.h"
#include "tests/view/test_editor.h"

namespace viewtest {
namespace {

using namespace std::chrono_literals;
using host::ComPtr;
using Strings = std::vector<std::string>;

TEST_F(ViewTest, IntervalsAreRoundedUpToWholeMilliseconds) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> v = openAttached();
  const struct {
    std::chrono::nanoseconds interval;
    uint64_t ms;
  } cases[] = {{16ms, 16}, {1ns, 1}, {1ms, 1}, {1500us, 2}, {std::chrono::hours(1), 3600000}};
  std::vector<tarnic::EditorTimerStop> stops;
  for (const auto& c : cases) {
    stops.push_back(editor->startCountingTimer(c.interval));
    ASSERT_FALSE(loop->timers.empty());
    EXPECT_EQ(loop->timers.back().milliseconds, c.ms) << c.interval.count() << " ns";
  }
  for (std::chrono::nanoseconds bad : {0ns, -1ns}) {
    auto [stop, err] = editor->ctx.StartTimer(bad, [] {});
    EXPECT_TRUE(support::is(err, tarnic::ErrInvalidArgument())) << bad.count();
    EXPECT_FALSE(stop);
  }
  EXPECT_TRUE(
      support::is(editor->ctx.StartTimer(16ms, nullptr).second, tarnic::ErrInvalidArgument()));
  EXPECT_EQ(loop->registerCalls, 5);
  for (auto& stop : stops) stop();
  EXPECT_TRUE(loop->timers.empty());
}

TEST_F(ViewTest, TimersRunOnlyWhileAttachingOrAttachedOnAHostRunLoop) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> v = open();
  ASSERT_EQ(setFrame(v.get()), vst3::kResultOk);
  auto notNow = [&] {
    return support::is(editor->ctx.StartTimer(16ms, [] {}).second, tarnic::ErrNotImplemented());
  };
  EXPECT_TRUE(notNow());  // detached
  ASSERT_EQ(attach(v.get()), vst3::kResultOk);

  // A host whose loop refuses, and one whose frame has no loop: no timer
  // object and no loop reference stay behind.
  loop->refuse = true;
  EXPECT_TRUE(notNow());
  EXPECT_EQ(loop->refCount(), 2u);
  loop->refuse = false;
  host::ObjectRef<host::PlugFrame> bare = host::PlugFrame::create(nullptr, nullptr);
  ASSERT_EQ(v->vtbl->setFrame(v.get(), bare->frame()), vst3::kResultOk);
  EXPECT_TRUE(notNow());
  ASSERT_EQ(v->vtbl->setFrame(v.get(), nullptr), vst3::kResultOk);
  EXPECT_TRUE(notNow());

  ASSERT_EQ(setFrame(v.get()), vst3::kResultOk);
  editor->onRemove = [&](plainEditor&) { EXPECT_TRUE(notNow()); };  // removing
  ASSERT_EQ(v->vtbl->removed(v.get()), vst3::kResultOk);
  EXPECT_TRUE(notNow());
  EXPECT_EQ(loop->registerCalls, 1);
}

TEST_F(ViewTest, TicksReachTheEditorUntilItsTimerStops) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> v = openAttached();
  tarnic::EditorTimerStop stop = editor->startCountingTimer(16ms);
  loop->fireAll();
  loop->fireAll();
  EXPECT_EQ(editor->ticks, 2);
  vst3::ITimerHandler* late = loop->keepLast();
  stop();
  EXPECT_TRUE(loop->timers.empty());
  stop();  // again: nothing
  EXPECT_EQ(loop->unregisterCalls, 1);
  // A tick the host delivers after the timer stopped does nothing.
  late->vtbl->onTimer(late);
  EXPECT_EQ(editor->ticks, 2);
  release(late);  // the last reference: the timer object goes now
}

// However its timer was stopped, a tick the host delivers late, or one that
// reaches the core with the stopped timer's handle, runs nothing and says
// nothing: the fault printed a fatal error with a backtrace into the
// host's log.
TEST_F(ViewTest, ALateTickOfAStoppedTimerIsQuiet) {
  vst3::ITimerHandler* late = nullptr;
  uintptr_t handle = 0;
  auto keep = [&] {
    late = loop->keepLast();
    ASSERT_NE(late, nullptr);
    handle = tickHandleOf(late);
    ASSERT_NE(handle, 0u);
  };
  struct Case {
    const char* what;
    // Starts a timer and stops it; gives the view, if it is still held.
    std::function<ComPtr<vst3::IPlugView>()> run;
  };
  const Case cases[] = {
      {"stopped by the editor",
       [&] {
         ComPtr<vst3::IPlugView> v = openAttached();
         tarnic::EditorTimerStop stop = editor->startCountingTimer(16ms);
         keep();
         stop();
         return v;
       }},
      {"stopped from its own tick",
       [&] {
         ComPtr<vst3::IPlugView> v = openAttached();
         tarnic::EditorTimerStop stop = editor->startCountingTimer(16ms);
         editor->onTick = [&](plainEditor&) { stop(); };
         keep();
         loop->fireAll();
         return v;
       }},
      {"removed",
       [&] {
         ComPtr<vst3::IPlugView> v = openAttached();
         editor->startCountingTimer(16ms);
         keep();
         EXPECT_EQ(v->vtbl->removed(v.get()), vst3::kResultOk);
         return v;
       }},
      {"view released while attached",
       [&] {
         ComPtr<vst3::IPlugView> v = openAttached();
         editor->startCountingTimer(16ms);
         keep();
         return ComPtr<vst3::IPlugView>();
       }},
      {"attach failed after starting it",
       [&] {
         ComPtr<vst3::IPlugView> v = open();
         EXPECT_EQ(setFrame(v.get()), vst3::kResultOk);
         editor->onAttach = [&](plainEditor& e) {
           e.startCountingTimer(16ms);
           keep();
           return support::newError("no window");
         };
         EXPECT_EQ(attach(v.get()), vst3::kResultFalse);
         return v;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nextEditor<plainEditor>();
    late = nullptr;
    ComPtr<vst3::IPlugView> v = c.run();
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(loop->timers.empty());
    EXPECT_EQ(tickHandleOf(late), 0u);
    const int ticks = editor->ticks;
    testing::internal::CaptureStderr();
    late->vtbl->onTimer(late);
    late->vtbl->onTimer(late);
    tarnic::CorePlugViewTimerTick(handle);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(editor->ticks, ticks);
    release(late);
  }
}

TEST_F(ViewTest, RemovalAndDestructionStopEveryTimer) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> v = openAttached();
  tarnic::EditorTimerStop a = editor->startCountingTimer(16ms);
  tarnic::EditorTimerStop b = editor->startCountingTimer(100ms);
  ASSERT_EQ(loop->timers.size(), 2u);
  ASSERT_EQ(v->vtbl->removed(v.get()), vst3::kResultOk);
  EXPECT_TRUE(loop->timers.empty());
  a();  // already stopped: nothing
  EXPECT_EQ(loop->unregisterCalls, 2);

  ASSERT_EQ(attach(v.get()), vst3::kResultOk);
  tarnic::EditorTimerStop c = editor->startCountingTimer(16ms);
  v.reset();  // the final release, still attached
  EXPECT_TRUE(loop->timers.empty());
  EXPECT_EQ(log->back(), "Remove");
  c();  // after the view is gone: nothing
  EXPECT_EQ(loop->unregisterCalls, 3);
}

TEST_F(ViewTest, ATickMayStopItsOwnTimer) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> v = openAttached();
  tarnic::EditorTimerStop stop = editor->startCountingTimer(16ms);
  editor->onTick = [&](plainEditor&) {
    stop();
    EXPECT_TRUE(loop->timers.empty());
  };
  // With no host reference around the tick, only the timer's own keeps it
  // alive until the tick returns; ASan sees an early free.
  loop->holdDuringTick = false;
  loop->fireAll();
  EXPECT_EQ(editor->ticks, 1);
}

TEST_F(ViewTest, TheHostMayReleaseTheViewFromATicksResizeRequest) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> v = openAttached();
  window = [&](const vst3::ViewRect&) {
    v.reset();
    return true;
  };
  editor->startCountingTimer(16ms);
  editor->onTick = [](plainEditor& e) {
    EXPECT_FALSE(e.ctx.RequestResize({500, 300}));
    // Still alive and still running, though its view is gone.
    e.log->push_back("tick done");
  };
  // No weak_ptr to the editor: it would keep the editor's memory, and ASan
  // could not see a tick running on a destroyed editor.
  bool destroyed = false;
  editor->onDestroy = [&] { destroyed = true; };
  editor.reset();  // the bridge holds the only reference
  loop->fireAll();
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(loop->timers.empty());
  EXPECT_EQ(*log, (Strings{"Attach X11EmbedWindowID", "Resize 500x300", "Remove", "tick done"}));
}

TEST(ViewRunLoop, AHostRunLoopDrivesTheEditorTick) {
  using Clock = host::RunLoop::TimePoint;
  Clock now{};
  host::ObjectRef<host::RunLoop> runLoop = host::RunLoop::create([&] { return now; });
  host::ObjectRef<host::PlugFrame> frame =
      host::PlugFrame::create([](const vst3::ViewRect&) { return true; }, runLoop->runLoop());
  callLog log = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<plainEditor> editor;
  setEditorMaker([&](const tarnic::EditorContext& ctx) {
    editor = std::make_shared<plainEditor>(ctx, tarnic::EditorSize{440, 190}, log);
    editor->onAttach = [](plainEditor& e) {
      e.startCountingTimer(16ms);
      return support::Error();
    };
    return editor;
  });
  instance inst(editorClassID());
  ComPtr<vst3::IPlugView> v = inst.createView();
  ASSERT_TRUE(v);
  ASSERT_EQ(v->vtbl->setFrame(v.get(), frame->frame()), vst3::kResultOk);
  ASSERT_EQ(attachX11(v.get()), vst3::kResultOk);
  for (auto t : {10ms, 16ms, 20ms, 32ms, 47ms, 48ms}) {
    now = Clock{} + t;
    runLoop->RunOnce(0ms);
  }
  EXPECT_EQ(editor->ticks, 3);
  ASSERT_EQ(v->vtbl->removed(v.get()), vst3::kResultOk);
  EXPECT_EQ(runLoop->timerCount(), 0u);
  v.reset();
  setEditorMaker(nullptr);
  EXPECT_EQ(runLoop->refCount(), 2u);
}

}  // namespace
}  // namespace viewtest
