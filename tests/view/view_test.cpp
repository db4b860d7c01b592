// The plug view as a host sees it: creation, its faces and count, setFrame,
// the attach/remove state machine, input forwarding, content scale, and the
// guard around every view entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/component_handler.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/format_layer/core_errors.h"
#include "tests/view/test_editor.h"

namespace viewtest {
namespace {

using host::ComPtr;
using Strings = std::vector<std::string>;

// One side that is zero or negative is enough to refuse the view.
TEST_F(ViewTest, NoViewForAnEditorWithoutAUsableSize) {
  const tarnic::EditorSize sizes[] = {{0, 100}, {100, 0}, {-5, 100}};
  for (tarnic::EditorSize size : sizes) {
    SCOPED_TRACE(testing::Message() << size.Width << "x" << size.Height);
    nextEditor<fullEditor>(size);
    EXPECT_FALSE(inst.createView());
    // The fixture shares ownership of the editor, so its own pointer is dropped first; if the weak
    // pointer has then expired, nothing else was holding the editor.
    std::weak_ptr<plainEditor> gone = editor;
    editor.reset();
    EXPECT_TRUE(gone.expired());  // dropped by the core, and without Remove
  }
  EXPECT_TRUE(log->empty());
}

TEST_F(ViewTest, NoViewWithoutAnEditor) {
  setEditorMaker(nullptr);  // the provider answers none
  EXPECT_FALSE(inst.createView());
  // The processor is told of the call even though no view comes of it.
  EXPECT_EQ(observedCalls(), Strings{"IEditController.createView"});
  // Here the processor is not an EditorProvider at all, unlike the first case, where the provider
  // exists but answers null.
  instance other(noEditorClassID());
  EXPECT_FALSE(other.createView());
  nextEditor<fullEditor>();
  // A usable maker is in place again, so only the view name can be the reason for the refusal.
  EXPECT_FALSE(inst.createView("other"));
  EXPECT_FALSE(inst.createView(nullptr));
  EXPECT_FALSE(editor);  // the editor is not even asked for
}

TEST_F(ViewTest, AViewKeepsItsInstanceAliveUntilItsFinalRelease) {
  nextEditor<plainEditor>();
  const uint32_t before = inst.references();
  ComPtr<vst3::IPlugView> v = open();
  // The view takes exactly one reference on the instance, and its last release gives it back.
  EXPECT_EQ(inst.references(), before + 1);
  v.reset();
  EXPECT_EQ(inst.references(), before);

  // The host lets go of the instance first, with the editor attached: the
  // final release still removes the editor (and reports it) on a live
  // instance, then lets the instance go.
  auto local = std::make_unique<instance>(editorClassID());
  v = local->createView();
  ASSERT_TRUE(v);
  ASSERT_EQ(attach(v.get()), vst3::kResultOk);
  // Drops the host's component and controller references; from here the view's own reference is
  // all that keeps the instance alive.
  local.reset();
  // Clears createView and attached from the record, so that what remains comes from the final
  // release alone.
  clearObservedCalls();
  v.reset();
  EXPECT_EQ(log->back(), "Remove");
  EXPECT_EQ(observedCalls(), Strings{"IPlugView.removed"});
}

TEST_F(ViewTest, TheScaleFaceIsOfferedOnlyForAScalableEditor) {
  nextEditor<fullEditor>();
  ComPtr<vst3::IPlugView> v = open();
  auto scale = ComPtr<vst3::IPlugViewContentScaleSupport>::query(
      v.get(), vst3::IPlugViewContentScaleSupport_iid);
  ASSERT_TRUE(scale);
  // The two faces are separate addresses in one object, so a pointer to one must not be cast to
  // the other.
  EXPECT_NE(static_cast<void*>(scale.get()), static_cast<void*>(v.get()));
  // One count for both faces, and the way back to the view.
  auto back = ComPtr<vst3::IPlugView>::query(scale.get(), vst3::IPlugView_iid);
  EXPECT_EQ(back.get(), v.get());
  auto unknown = ComPtr<vst3::FUnknown>::query(scale.get(), vst3::FUnknown_iid);
  // Asking any face for FUnknown must give the same pointer, since hosts compare that pointer to
  // tell whether two interfaces belong to one object.
  EXPECT_EQ(static_cast<void*>(unknown.get()), static_cast<void*>(v.get()));
  // Four references exist: v, scale, back and unknown. Releasing one through the scale face leaves
  // 3, which shows the count is shared. The addRef that follows restores the reference the scale
  // ComPtr will release later.
  EXPECT_EQ(scale->vtbl->release(scale.get()), 3u);
  addRef(scale.get());
  EXPECT_EQ(scale->vtbl->setContentScaleFactor(scale.get(), 2.0f), vst3::kResultOk);
  EXPECT_EQ(editorAs<fullEditor>().scales, std::vector<float>{2.0f});

  // Starts as a non-null pointer, so the null seen afterwards must have been written by
  // queryInterface.
  void* obj = &obj;
  EXPECT_EQ(v->vtbl->queryInterface(v.get(), vst3::IComponent_iid.bytes, &obj), vst3::kNoInterface);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(v->vtbl->queryInterface(v.get(), nullptr, &obj), vst3::kInvalidArgument);
  EXPECT_EQ(v->vtbl->queryInterface(v.get(), vst3::IPlugView_iid.bytes, nullptr),
            vst3::kInvalidArgument);

  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> fixed = open();
  // Set to non-null again for the same reason, this time for an editor that cannot scale.
  obj = &obj;
  EXPECT_EQ(
      fixed->vtbl->queryInterface(fixed.get(), vst3::IPlugViewContentScaleSupport_iid.bytes, &obj),
      vst3::kNoInterface);
  EXPECT_EQ(obj, nullptr);
}

// Follows the counts from outside: 1 is the test's own reference and 2 means the view holds one as
// well.
TEST_F(ViewTest, SetFrameKeepsOneReferenceOnTheFrameItHolds) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> v = open();
  host::ObjectRef<host::PlugFrame> other = host::PlugFrame::create(nullptr, nullptr);
  EXPECT_EQ(setFrame(v.get()), vst3::kResultOk);
  // Setting the same frame twice must not add a second reference, so the count below is 2 and not
  // 3.
  EXPECT_EQ(setFrame(v.get()), vst3::kResultOk);
  EXPECT_EQ(frame->refCount(), 2u);
  // Replacing the frame gives the old one back and takes the new one; a null frame only gives
  // back.
  EXPECT_EQ(v->vtbl->setFrame(v.get(), other->frame()), vst3::kResultOk);
  EXPECT_EQ(frame->refCount(), 1u);
  EXPECT_EQ(other->refCount(), 2u);
  EXPECT_EQ(v->vtbl->setFrame(v.get(), nullptr), vst3::kResultOk);
  EXPECT_EQ(other->refCount(), 1u);
  // The final release gives back the frame still held.
  EXPECT_EQ(setFrame(v.get()), vst3::kResultOk);
  v.reset();
  EXPECT_EQ(frame->refCount(), 1u);
}

// Each call made in the wrong state answers kResultFalse and does not reach the editor.
TEST_F(ViewTest, AttachAndRemoveFollowTheStateMachine) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> v = open();
  EXPECT_EQ(v->vtbl->removed(v.get()), vst3::kResultFalse);  // not attached
  EXPECT_EQ(attach(v.get()), vst3::kResultOk);
  EXPECT_EQ(editor->parent, kParent);
  EXPECT_EQ(attach(v.get()), vst3::kResultFalse);
  EXPECT_EQ(v->vtbl->removed(v.get()), vst3::kResultOk);
  EXPECT_EQ(v->vtbl->removed(v.get()), vst3::kResultFalse);
  EXPECT_EQ(attach(v.get()), vst3::kResultOk);  // again after removal
  v.reset();                                    // still attached: the final release removes it
  EXPECT_EQ(*log,
            (Strings{"Attach X11EmbedWindowID", "Remove", "Attach X11EmbedWindowID", "Remove"}));
  // The observer sees refused calls as well: eight entries here against four in the editor's log.
  // The last IPlugView.removed comes from the final release, not from a call by the test.
  EXPECT_EQ(observedCalls(),
            (Strings{"IEditController.createView", "IPlugView.removed", "IPlugView.attached",
                     "IPlugView.attached", "IPlugView.removed", "IPlugView.removed",
                     "IPlugView.attached", "IPlugView.removed"}));
}

TEST_F(ViewTest, AttachChecksItsArgumentsAndThePlatform) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> v = open();
  void* parent = reinterpret_cast<void*>(kParent);
  const char* x11 = vst3::kPlatformTypeX11EmbedWindowID;
  // Missing arguments are kInvalidArgument, while a well-formed but unsupported platform is
  // kResultFalse. The empty log shows that Attach ran in none of these cases.
  EXPECT_EQ(v->vtbl->attached(v.get(), nullptr, x11), vst3::kInvalidArgument);
  EXPECT_EQ(v->vtbl->attached(v.get(), parent, nullptr), vst3::kInvalidArgument);
  EXPECT_EQ(v->vtbl->attached(v.get(), parent, vst3::kPlatformTypeHWND), vst3::kResultFalse);
  EXPECT_TRUE(log->empty());
  EXPECT_EQ(v->vtbl->isPlatformTypeSupported(v.get(), x11), vst3::kResultTrue);
  EXPECT_EQ(v->vtbl->isPlatformTypeSupported(v.get(), vst3::kPlatformTypeNSView),
            vst3::kResultFalse);
  // For this question a null platform simply counts as unsupported, not as an invalid argument.
  EXPECT_EQ(v->vtbl->isPlatformTypeSupported(v.get(), nullptr), vst3::kResultFalse);
}

TEST_F(ViewTest, AFailedAttachStopsItsTimerAndLeavesTheViewDetached) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> v = open();
  ASSERT_EQ(setFrame(v.get()), vst3::kResultOk);
  editor->onAttach = [this](plainEditor& e) {
    e.startCountingTimer(std::chrono::milliseconds(16));
    // Proves the timer was really registered, so the empty list after the failure means it was
    // stopped and not that it never started.
    EXPECT_EQ(loop->timers.size(), 1u);
    return support::newError("test: no display");
  };
  EXPECT_EQ(attach(v.get()), vst3::kResultFalse);
  EXPECT_TRUE(loop->timers.empty());
  // The hook threw the stop function away, so this one unregistration was made by the view's own
  // cleanup.
  EXPECT_EQ(loop->unregisterCalls, 1);
  EXPECT_EQ(v->vtbl->removed(v.get()), vst3::kResultFalse);  // detached, not attached
  editor->onAttach = nullptr;
  EXPECT_EQ(attach(v.get()), vst3::kResultOk);
  EXPECT_EQ(v->vtbl->removed(v.get()), vst3::kResultOk);
}

// An exception must not cross the binary interface to the host: it becomes kResultFalse, and the
// view ends up detached in both directions.
TEST_F(ViewTest, AFatalErrorInAttachOrRemoveIsUndone) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> v = open();
  ASSERT_EQ(setFrame(v.get()), vst3::kResultOk);
  editor->onAttach = [](plainEditor& e) -> support::Error {
    e.startCountingTimer(std::chrono::milliseconds(16));
    throw std::runtime_error("test: attach blew up");
  };
  EXPECT_EQ(attach(v.get()), vst3::kResultFalse);
  EXPECT_TRUE(loop->timers.empty());
  editor->onAttach = nullptr;
  EXPECT_EQ(attach(v.get()), vst3::kResultOk);

  editor->onRemove = [](plainEditor&) { throw std::runtime_error("test: remove blew up"); };
  // Although the host is told the removal failed, the view counts as detached, or the attach below
  // would be refused.
  EXPECT_EQ(v->vtbl->removed(v.get()), vst3::kResultFalse);  // the guard's answer
  editor->onRemove = nullptr;
  EXPECT_EQ(attach(v.get()), vst3::kResultOk);  // detached all the same
  // Three attaches reached the editor, including the one that threw, because the editor logs
  // before it runs its hook.
  EXPECT_EQ(std::count(log->begin(), log->end(), "Attach X11EmbedWindowID"), 3);
}

TEST_F(ViewTest, InputReachesTheEditorOnlyWhileAttached) {
  nextEditor<fullEditor>();
  ComPtr<vst3::IPlugView> v = open();
  // Captures v by reference, so assigning another view to v later makes the same four calls go
  // there.
  auto sendAll = [&]() {
    return std::vector<vst3::tresult>{
        v->vtbl->onKeyDown(v.get(), u'a', 0, vst3::kShiftKey),
        v->vtbl->onKeyUp(v.get(), 0, vst3::KEY_F5, vst3::kControlKey),
        v->vtbl->onWheel(v.get(), -1.5f),
        v->vtbl->onFocus(v.get(), 1),
    };
  };
  const std::vector<vst3::tresult> refused(4, vst3::kResultFalse);
  EXPECT_EQ(sendAll(), refused);
  EXPECT_TRUE(log->empty());

  ASSERT_EQ(attach(v.get()), vst3::kResultOk);
  log->clear();
  // A key without a character is left to the host.
  EXPECT_EQ(sendAll(), (std::vector<vst3::tresult>{0, 1, 0, 0}));
  EXPECT_EQ(*log, (Strings{"KeyDown", "KeyUp", "Wheel -1.5", "Focus on"}));
  EXPECT_EQ(editorAs<fullEditor>().keys,
            (std::vector<tarnic::EditorKey>{{u'a', 0, vst3::kShiftKey},
                                            {0, vst3::KEY_F5, vst3::kControlKey}}));

  ASSERT_EQ(v->vtbl->removed(v.get()), vst3::kResultOk);
  log->clear();
  EXPECT_EQ(sendAll(), refused);
  EXPECT_TRUE(log->empty());

  nextEditor<plainEditor>();  // attached, but without EditorInput
  ComPtr<vst3::IPlugView> plain = open();
  ASSERT_EQ(attach(plain.get()), vst3::kResultOk);
  // Points sendAll at the view without input support. It is attached, so the refusals now come
  // from the missing capability and not from the state.
  v = plain;
  EXPECT_EQ(sendAll(), refused);
}

TEST_F(ViewTest, ContentScaleFactors) {
  nextEditor<fullEditor>();
  ComPtr<vst3::IPlugView> v = open();
  auto scale = ComPtr<vst3::IPlugViewContentScaleSupport>::query(
      v.get(), vst3::IPlugViewContentScaleSupport_iid);
  ASSERT_TRUE(scale);
  // NaN compares false with everything and infinity is greater than zero, so a plain test for
  // factor <= 0 would let both through; each has its own row.
  const struct {
    float factor;
    vst3::tresult want;
  } cases[] = {
      {0.0f, vst3::kInvalidArgument},
      {-1.0f, vst3::kInvalidArgument},
      {std::numeric_limits<float>::quiet_NaN(), vst3::kInvalidArgument},
      {std::numeric_limits<float>::infinity(), vst3::kInvalidArgument},
      {1.5f, vst3::kResultOk},
      {8.0f, vst3::kResultFalse},  // the editor refuses
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scale->vtbl->setContentScaleFactor(scale.get(), c.factor), c.want) << c.factor;
  }
  // Only 1.5 and 8 got as far as the editor; the four invalid factors were turned away before it.
  EXPECT_EQ(editorAs<fullEditor>().scales, (std::vector<float>{1.5f, 8.0f}));

  // An editor that does not scale has no face; the core entry answers 1.
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> fixed = open();
  // Without a scale face a host cannot make this call, so the test goes to the core entry with the
  // view's handle.
  EXPECT_EQ(tarnic::CorePlugViewScale(coreViewOf(fixed.get()), 2.0f), vst3::kResultFalse);
}

TEST_F(ViewTest, EveryViewEntryGuardsAgainstAHandleWithoutAView) {
  nextEditor<plainEditor>();
  tarnic::Handle gone;
  {
    ComPtr<vst3::IPlugView> v = open();
    // Only the number is copied; the view dies at the end of the block, which leaves a handle that
    // was valid once.
    gone = coreViewOf(v.get());
  }
  vst3::ViewRect r{0, 0, 10, 10};
  for (tarnic::Handle h : {tarnic::Handle{0}, gone}) {
    EXPECT_EQ(tarnic::CorePlugViewSupportsPlatform(h, "X11EmbedWindowID"), 1);
    // Any non-null address will do as the parent, so that the refusal comes from the handle and
    // not from a missing argument.
    EXPECT_EQ(tarnic::CorePlugViewAttach(h, &r, "X11EmbedWindowID"), 1);
    EXPECT_EQ(tarnic::CorePlugViewRemove(h), 1);
    EXPECT_EQ(tarnic::CorePlugViewGetSize(h, &r), 1);
    EXPECT_EQ(tarnic::CorePlugViewResize(h, &r), 1);
    EXPECT_EQ(tarnic::CorePlugViewCanResize(h), 1);
    EXPECT_EQ(tarnic::CorePlugViewConstrainSize(h, &r), 1);
    EXPECT_EQ(tarnic::CorePlugViewWheel(h, 1), 1);
    EXPECT_EQ(tarnic::CorePlugViewKey(h, u'a', 0, 0, true), 1);
    EXPECT_EQ(tarnic::CorePlugViewFocus(h, true), 1);
    EXPECT_EQ(tarnic::CorePlugViewScale(h, 1), 1);
    // These two return nothing, so the check is only that they come back without harm for a zero
    // or stale handle.
    tarnic::CorePlugViewDestroy(h);
    tarnic::CorePlugViewTimerTick(h);
  }
  EXPECT_EQ(tarnic::CoreEditControllerCreateView(0, nullptr, nullptr), 0u);
}

TEST_F(ViewTest, TheContextReachesTheInstance) {
  nextEditor<plainEditor>();
  ComPtr<vst3::IPlugView> v = open();
  const tarnic::EditorParameters& params = editor->ctx.Parameters;
  // The gain defaults to 25 in a range of 0 to 100, which is 0.25 normalized; the second value
  // says that the parameter exists.
  EXPECT_EQ(params.Normalized(0), std::make_pair(0.25, true));
  // An Error converts to true when it holds a failure, so EXPECT_FALSE means the edit succeeded,
  // here even before any component handler is set.
  EXPECT_FALSE(params.PerformEdit(0, 0.5));
  EXPECT_EQ(params.Normalized(0), std::make_pair(0.5, true));
  // The processor registers only parameter 0, so 99 is unknown.
  EXPECT_TRUE(support::is(params.BeginEdit(99), tarnic::ErrInvalidArgument()));
  // No component handler: the host cannot mark the project dirty.
  EXPECT_TRUE(support::is(editor->ctx.MarkDirty(), tarnic::ErrNotImplemented()));
  host::ObjectRef<host::ComponentHandler> handler = host::ComponentHandler::create();
  ASSERT_EQ(inst.controller->vtbl->setComponentHandler(inst.controller.get(), handler->handler()),
            vst3::kResultOk);
  EXPECT_FALSE(editor->ctx.MarkDirty());
  EXPECT_FALSE(params.BeginEdit(0));
  using Kind = host::HandlerCall::Kind;
  // The earlier PerformEdit and the refused BeginEdit came before the handler was set, so only the
  // two calls made since then are listed.
  EXPECT_EQ(handler->calls(), (std::vector<host::HandlerCall>{{Kind::SetDirty, 0, 0, 1, ""},
                                                              {Kind::BeginEdit, 0, 0, 0, ""}}));
  // The fixture's instance outlives this local handler, so the handler is detached before it goes
  // out of scope.
  ASSERT_EQ(inst.controller->vtbl->setComponentHandler(inst.controller.get(), nullptr),
            vst3::kResultOk);
  // A context without actions (as an editor built by hand has).
  tarnic::EditorContext bare;
  // With no actions filled in, each request must answer with an error and not call an empty
  // function.
  EXPECT_TRUE(support::is(bare.RequestResize({1, 1}), tarnic::ErrNotImplemented()));
  EXPECT_TRUE(support::is(bare.StartTimer(std::chrono::milliseconds(1), [] {}).second,
                          tarnic::ErrNotImplemented()));
  EXPECT_TRUE(support::is(bare.MarkDirty(), tarnic::ErrNotImplemented()));
}

}  // namespace
}  // namespace viewtest
