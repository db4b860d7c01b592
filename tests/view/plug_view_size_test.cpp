// Size negotiation: getSize, the host's onSize, checkSizeConstraint, and the
// editor's own resize requests through the host frame, including a host
// that releases the view from inside resizeView.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "tarnic/format_layer/core_errors.h"
#include "tests/view/test_editor.h"

// Found by argument lookup from gtest's comparisons.
namespace vst3 {
bool operator==(const ViewRect& a, const ViewRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
std::ostream& operator<<(std::ostream& os, const ViewRect& r) {
  return os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace vst3

namespace viewtest {
namespace {

using host::ComPtr;
using Strings = std::vector<std::string>;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

vst3::ViewRect sizeOf(vst3::IPlugView* v) {
  vst3::ViewRect r{-1, -1, -1, -1};
  EXPECT_EQ(v->vtbl->getSize(v, &r), vst3::kResultOk);
  return r;
}

TEST_F(ViewTest, OnSizeStoresWhatTheEditorAccepts) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> v = open();
  EXPECT_EQ(sizeOf(v.get()), (vst3::ViewRect{0, 0, 440, 190}));
  EXPECT_EQ(v->vtbl->getSize(v.get(), nullptr), vst3::kInvalidArgument);

  const struct {
    vst3::ViewRect rect;
    vst3::tresult want;
  } refused[] = {
      {{100, 0, 50, 190}, vst3::kInvalidArgument},     // right < left
      {{0, 10, 440, 10}, vst3::kInvalidArgument},      // no height
      {{kMin, 0, kMax, 190}, vst3::kInvalidArgument},  // width past int32
      {{0, kMin, 440, 1}, vst3::kInvalidArgument},     // height past int32
  };
  for (auto c : refused) {
    EXPECT_EQ(v->vtbl->onSize(v.get(), &c.rect), c.want) << c.rect;
  }
  EXPECT_EQ(v->vtbl->onSize(v.get(), nullptr), vst3::kInvalidArgument);
  EXPECT_TRUE(log->empty());  // the editor is not asked

  editor->resizeError = support::newError("test: too small");
  vst3::ViewRect small{0, 0, 20, 20};
  EXPECT_EQ(v->vtbl->onSize(v.get(), &small), vst3::kResultFalse);
  EXPECT_EQ(sizeOf(v.get()), (vst3::ViewRect{0, 0, 440, 190}));

  editor->resizeError = {};
  vst3::ViewRect moved{10, 20, 510, 320};
  EXPECT_EQ(v->vtbl->onSize(v.get(), &moved), vst3::kResultOk);
  EXPECT_EQ(sizeOf(v.get()), moved);  // with the host's left and top
  EXPECT_EQ(*log, (Strings{"Resize 20x20", "Resize 500x300"}));
}

TEST_F(ViewTest, CheckSizeConstraintOnlyForAResizableEditor) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> fixed = open();
  vst3::ViewRect r{10, 20, 15, 25};
  EXPECT_EQ(fixed->vtbl->canResize(fixed.get()), vst3::kResultFalse);
  EXPECT_EQ(fixed->vtbl->checkSizeConstraint(fixed.get(), &r), vst3::kResultFalse);
  EXPECT_EQ(r, (vst3::ViewRect{10, 20, 15, 25}));

  nextEditor<fullEditor>();  // at least 200 x 100
  ComPtr<vst3::IPlugView> v = open();
  EXPECT_EQ(v->vtbl->canResize(v.get()), vst3::kResultTrue);
  const struct {
    vst3::ViewRect in;
    vst3::tresult want;
    vst3::ViewRect out;
  } cases[] = {
      {{10, 20, 15, 25}, vst3::kResultOk, {10, 20, 210, 120}},
      {{-50, -60, 450, 240}, vst3::kResultOk, {-50, -60, 450, 240}},
      // The constrained size would put the right edge past int32.
      {{kMax - 100, 0, kMax - 50, 50}, vst3::kResultFalse, {kMax - 100, 0, kMax - 50, 50}},
      {{kMin, 0, kMax, 50}, vst3::kInvalidArgument, {kMin, 0, kMax, 50}},
  };
  for (auto c : cases) {
    vst3::ViewRect got = c.in;
    EXPECT_EQ(v->vtbl->checkSizeConstraint(v.get(), &got), c.want) << c.in;
    EXPECT_EQ(got, c.out) << c.in;
  }
  EXPECT_EQ(v->vtbl->checkSizeConstraint(v.get(), nullptr), vst3::kInvalidArgument);
}

TEST_F(ViewTest, AResizeRequestGoesThroughTheHostFrame) {
  nextEditor<plainEditor>();
  std::vector<vst3::ViewRect> windows;
  window = [&](const vst3::ViewRect& r) {
    windows.push_back(r);
    return true;
  };
  ComPtr<vst3::IPlugView> v = openAttached();
  log->clear();
  vst3::ViewRect moved{5, 6, 445, 196};
  ASSERT_EQ(v->vtbl->onSize(v.get(), &moved), vst3::kResultOk);

  EXPECT_FALSE(editor->ctx.RequestResize({500, 300}));
  EXPECT_EQ(windows, (std::vector<vst3::ViewRect>{{5, 6, 505, 306}}));
  EXPECT_EQ(sizeOf(v.get()), (vst3::ViewRect{5, 6, 505, 306}));  // by the host's onSize
  EXPECT_EQ(*log, (Strings{"Resize 440x190", "Resize 500x300"}));

  for (tarnic::EditorSize bad :
       {tarnic::EditorSize{0, 10}, tarnic::EditorSize{10, -1}, tarnic::EditorSize{kMax, 10}}) {
    EXPECT_TRUE(support::is(editor->ctx.RequestResize(bad), tarnic::ErrInvalidArgument()));
  }
  EXPECT_EQ(frame->resizeRequests(), 1);

  window = [](const vst3::ViewRect&) { return false; };
  support::Error err = editor->ctx.RequestResize({600, 400});
  EXPECT_EQ(err.message(), "host resizeView returned 1");
  EXPECT_EQ(sizeOf(v.get()), (vst3::ViewRect{5, 6, 505, 306}));

  ASSERT_EQ(v->vtbl->setFrame(v.get(), nullptr), vst3::kResultOk);
  EXPECT_EQ(editor->ctx.RequestResize({600, 400}).message(), "host resizeView returned 1");

  v.reset();
  EXPECT_TRUE(support::is(editor->ctx.RequestResize({600, 400}), tarnic::ErrNotImplemented()));
}

// A frame that takes no reference of its own around resizeView, as some
// hosts do: only the plug-in's keeps the view alive for the call.
class carelessFrame {
  vst3::IPlugFrame iface_{&kVtbl};  // first: the slots find the object from it

 public:
  std::function<void(vst3::IPlugView*, vst3::ViewRect*)> onResize;
  vst3::IPlugFrame* frame() { return &iface_; }

 private:
  static vst3::tresult query(void*, const uint8_t*, void** obj) {
    *obj = nullptr;
    return vst3::kNoInterface;
  }
  static uint32_t count(void*) { return 1; }
  static vst3::tresult resize(void* self, vst3::IPlugView* v, vst3::ViewRect* r) {
    reinterpret_cast<carelessFrame*>(self)->onResize(v, r);
    return vst3::kResultOk;
  }
  static const vst3::IPlugFrameVtbl kVtbl;
};
const vst3::IPlugFrameVtbl carelessFrame::kVtbl = {&query, &count, &count, &resize};

TEST_F(ViewTest, TheHostMayReleaseTheViewInsideResizeView) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> v = openAttached();
  carelessFrame careless;
  careless.onResize = [&](vst3::IPlugView* view, vst3::ViewRect* r) {
    v.reset();  // the host's only reference
    view->vtbl->onSize(view, r);
  };
  ASSERT_EQ(v->vtbl->setFrame(v.get(), careless.frame()), vst3::kResultOk);
  // The view lives until the request returns: the host's onSize still
  // reaches the editor, then the final release removes it.
  EXPECT_FALSE(editor->ctx.RequestResize({500, 300}));
  EXPECT_FALSE(v);
  EXPECT_EQ(*log, (Strings{"Attach X11EmbedWindowID", "Resize 500x300", "Remove"}));
  EXPECT_TRUE(support::is(editor->ctx.RequestResize({500, 300}), tarnic::ErrNotImplemented()));
}

TEST_F(ViewTest, TheHostMayReleaseTheViewInsideAResizeRequestedFromAttach) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> v = open();
  ASSERT_EQ(setFrame(v.get()), vst3::kResultOk);
  window = [&](const vst3::ViewRect&) {
    v.reset();
    return true;
  };
  editor->onAttach = [](plainEditor& e) {
    e.startCountingTimer(std::chrono::milliseconds(16));
    return e.ctx.RequestResize({300, 200});
  };
  // The view is gone before attached() returns: the editor that was still
  // attaching is removed on the way out.
  vst3::IPlugView* raw = v.get();
  EXPECT_EQ(attach(raw), vst3::kResultFalse);
  EXPECT_TRUE(loop->timers.empty());
  EXPECT_EQ(*log, (Strings{"Attach X11EmbedWindowID", "Resize 300x200", "Remove"}));
}

}  // namespace
}  // namespace viewtest
