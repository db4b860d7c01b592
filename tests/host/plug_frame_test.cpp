// The host's plug frame: resizing the window, then telling the view; the
// run loop it hands out; a window callback that lets go of the view.
#include "host/plug_frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/run_loop.h"

namespace host {
namespace {

// Just enough of a plug view: it records onSize and counts references.
class fakeView final : public RefCounted {
 public:
  // Returns the view with one reference, which the caller must release or hand to an ObjectRef.
  static fakeView* create() { return new fakeView; }
  vst3::IPlugView* view() { return face_.as<vst3::IPlugView>(); }
  std::vector<vst3::ViewRect> sizes;
  vst3::tresult answer = vst3::kResultOk;
  // Static, so it can still be read once the view is gone.
  static inline int destroyed = 0;

 private:
  using F = InterfaceFace<vst3::IPlugViewVtbl, fakeView>;
  fakeView() : face_{&kVtbl, this} {}
  ~fakeView() override { ++destroyed; }
  static vst3::tresult onSize(void* self, vst3::ViewRect* r) {
    fakeView* v = F::from(self);
    // Recorded before answering, so a size the view refuses is counted too.
    v->sizes.push_back(*r);
    return v->answer;
  }
  // The null slots must stay uncalled: the frame may use nothing but reference counting,
  // queryInterface and onSize on this view.
  static constexpr vst3::IPlugViewVtbl kVtbl = {
      .queryInterface = &F::queryOwn<vst3::IPlugView_iid>,
      .addRef = &F::addRefSlot,
      .release = &F::releaseSlot,
      .isPlatformTypeSupported = nullptr,
      .attached = nullptr,
      .removed = nullptr,
      .onWheel = nullptr,
      .onKeyDown = nullptr,
      .onKeyUp = nullptr,
      .getSize = nullptr,
      .onSize = &onSize,
      .onFocus = nullptr,
      .setFrame = nullptr,
      .canResize = nullptr,
      .checkSizeConstraint = nullptr,
  };
  F face_;
};

bool sameRect(const vst3::ViewRect& a, const vst3::ViewRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(PlugFrame, ResizesTheWindowThenTellsTheView) {
  std::vector<vst3::ViewRect> window;
  // Captured by reference, so changing it later alters how the window answers.
  bool accept = true;
  ObjectRef<PlugFrame> f = PlugFrame::create(
      [&](const vst3::ViewRect& r) {
        window.push_back(r);
        return accept;
      },
      nullptr);
  vst3::IPlugFrame* frame = f->frame();
  ObjectRef<fakeView> v(fakeView::create());
  vst3::ViewRect want{10, 20, 450, 210};

  EXPECT_EQ(frame->vtbl->resizeView(frame, v->view(), &want), vst3::kResultOk);
  ASSERT_EQ(window.size(), 1u);
  EXPECT_TRUE(sameRect(window[0], want));
  ASSERT_EQ(v->sizes.size(), 1u);
  EXPECT_TRUE(sameRect(v->sizes[0], want));

  v->answer = vst3::kResultFalse;  // the view takes the window's size badly
  // The window callback succeeds here, so the view's own refusal is what comes back.
  EXPECT_EQ(frame->vtbl->resizeView(frame, v->view(), &want), vst3::kResultFalse);
  accept = false;  // the window cannot be resized: the view is not told
  EXPECT_EQ(frame->vtbl->resizeView(frame, v->view(), &want), vst3::kResultFalse);
  // The first two requests reached the view; the third stopped at the window.
  EXPECT_EQ(v->sizes.size(), 2u);
  EXPECT_EQ(frame->vtbl->resizeView(frame, nullptr, &want), vst3::kInvalidArgument);
  EXPECT_EQ(frame->vtbl->resizeView(frame, v->view(), nullptr), vst3::kInvalidArgument);
  // Counts the accepted request, the one the view refused and the one the window refused. The two
  // calls with a null argument are left out.
  EXPECT_EQ(f->resizeRequests(), 3);
  EXPECT_EQ(v->refCount(), 1u);
}

TEST(PlugFrame, TheWindowCallbackMayReleaseTheHostsView) {
  // The counter is shared by the tests of this process, and earlier views have already raised it.
  fakeView::destroyed = 0;
  // A raw pointer, because the callback gives up the reference itself and an ObjectRef would
  // release it a second time.
  fakeView* v = fakeView::create();
  ObjectRef<PlugFrame> f = PlugFrame::create(
      [&](const vst3::ViewRect&) {
        v->release();  // the host's only reference
        return true;
      },
      nullptr);
  vst3::ViewRect want{0, 0, 100, 100};
  vst3::IPlugFrame* frame = f->frame();
  // The callback drops the view's count while the resize is still running. The frame must hold its
  // own reference across the callback, or onSize would run on a deleted view.
  EXPECT_EQ(frame->vtbl->resizeView(frame, v->view(), &want), vst3::kResultOk);
  EXPECT_EQ(fakeView::destroyed, 1);  // after onSize, by the frame's own reference
}

TEST(PlugFrame, OffersTheRunLoopWithAReference) {
  ObjectRef<RunLoop> loop = RunLoop::create();
  ObjectRef<PlugFrame> f = PlugFrame::create(nullptr, loop->runLoop());
  // One reference belongs to the test and one to the frame.
  EXPECT_EQ(loop->refCount(), 2u);
  vst3::IPlugFrame* frame = f->frame();
  void* obj = nullptr;
  ASSERT_EQ(frame->vtbl->queryInterface(frame, vst3::IRunLoop_iid.bytes, &obj), vst3::kResultOk);
  EXPECT_EQ(obj, loop->runLoop());
  // The query gave the caller a reference of its own, which the next line returns.
  EXPECT_EQ(loop->refCount(), 3u);
  loop->runLoop()->vtbl->release(obj);
  ASSERT_EQ(frame->vtbl->queryInterface(frame, vst3::IPlugFrame_iid.bytes, &obj), vst3::kResultOk);
  EXPECT_EQ(obj, frame);
  frame->vtbl->release(frame);
  EXPECT_EQ(f->refCount(), 1u);

  ObjectRef<PlugFrame> bare = PlugFrame::create(nullptr, nullptr);
  vst3::IPlugFrame* b = bare->frame();
  EXPECT_EQ(b->vtbl->queryInterface(b, vst3::IRunLoop_iid.bytes, &obj), vst3::kNoInterface);
  // The pointer still held the frame from the earlier query, so this shows that a refusal clears
  // it.
  EXPECT_EQ(obj, nullptr);
  // No window callback: the frame cannot resize.
  vst3::ViewRect want{0, 0, 100, 100};
  ObjectRef<fakeView> v(fakeView::create());
  EXPECT_EQ(b->vtbl->resizeView(b, v->view(), &want), vst3::kResultFalse);

  // Dropping the last reference to the frame must also release its hold on the run loop.
  f = ObjectRef<PlugFrame>();
  EXPECT_EQ(loop->refCount(), 1u);
}

}  // namespace
}  // namespace host
