// The view handle map stays bounded: a host that opens, attaches, removes
// and releases editors all day leaves no handle behind and keeps memory
// flat. Its own program, so nothing else holds view handles.
#include <malloc.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "tarnic/view/view_handles.h"
#include "tests/view/test_editor.h"

namespace viewtest {
namespace {

using host::ComPtr;

// One editor session as a host runs it, with a running timer and a tick.
void session(const instance& inst, recordingLoop& loop, vst3::IPlugFrame* frame,
             uintptr_t* handle) {
  ComPtr<vst3::IPlugView> v = inst.createView();
  ASSERT_TRUE(v);
  *handle = coreViewOf(v.get());
  ASSERT_EQ(v->vtbl->setFrame(v.get(), frame), vst3::kResultOk);
  ASSERT_EQ(attachX11(v.get()), vst3::kResultOk);
  loop.fireAll();
  vst3::ViewRect r{};
  ASSERT_EQ(v->vtbl->getSize(v.get(), &r), vst3::kResultOk);
  ASSERT_EQ(v->vtbl->removed(v.get()), vst3::kResultOk);
  ASSERT_EQ(v->vtbl->setFrame(v.get(), nullptr), vst3::kResultOk);
  v.reset();
  clearObservedCalls();  // the test processor's record, not ours
}

// Large blocks are mapped on their own and counted apart.
size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

TEST(ViewHandles, OpeningAndClosingEditorsAllDayKeepsTheMapEmpty) {
  callLog log = std::make_shared<std::vector<std::string>>();
  int ticks = 0;
  setEditorMaker([&](const tarnic::EditorContext& ctx) {
    auto e = std::make_shared<plainEditor>(ctx, tarnic::EditorSize{440, 190}, log);
    e->onAttach = [&ticks](plainEditor& ed) {
      auto [stop, err] = ed.ctx.StartTimer(std::chrono::milliseconds(16), [&ticks] { ++ticks; });
      return err;
    };
    e->onRemove = [](plainEditor& ed) { ed.log->clear(); };
    return e;
  });
  instance inst(editorClassID());
  host::ObjectRef<recordingLoop> loop = recordingLoop::create();
  host::ObjectRef<host::PlugFrame> frame = host::PlugFrame::create(nullptr, loop->loop());

  uintptr_t previous = 0, handle = 0;
  auto run = [&](int sessions) {
    for (int i = 0; i < sessions; ++i) {
      session(inst, *loop, frame->frame(), &handle);
      // Non-zero and never handed out twice.
      ASSERT_GT(handle, previous);
      previous = handle;
    }
  };
  run(1000);
  const size_t warm = heapInUse();
  run(10000);
  EXPECT_EQ(tarnic::liveViewHandleCount(), 0u);
  EXPECT_EQ(ticks, 11000);
  EXPECT_TRUE(loop->timers.empty());
  // Under the sanitizers the heap is theirs and reads as 0 here.
  EXPECT_LT(heapInUse(), warm + 32 * 1024);
  setEditorMaker(nullptr);
}

}  // namespace
}  // namespace viewtest
