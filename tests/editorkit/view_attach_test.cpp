// Attach and Remove: refusals, the timer, the host's resize answer, and a
// view removed while it attaches.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "editorkit/editorkit_errors.h"
#include "tarnic/format_layer/core_errors.h"
#include "tests/editorkit/kit_fixture.h"

namespace kittest {
namespace {

using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

// Walks one full cycle and then a second attach, to show that Remove leaves the view reusable and
// that removing twice is the same as once.
TEST_F(KitTest, AttachOpensTheWindowStartsTheTimerAndPaintsAndRemoveGivesBothBack) {
  EXPECT_EQ(view->InitialSize(), (tarnic::EditorSize{440, 190}));
  // An Error is true when it holds a failure, so ASSERT_FALSE means the attach succeeded.
  ASSERT_FALSE(attach());
  const xcb_window_t w = child();
  EXPECT_EQ(geometryOf(w).width, 440);
  EXPECT_EQ(geometryOf(w).height, 190);
  EXPECT_EQ(host.property(w, XCB_ATOM_WM_NAME), "Corvel Line");
  ASSERT_EQ(fake.timers.size(), 1u);
  EXPECT_EQ(fake.timers[0]->interval, 16ms);
  EXPECT_EQ(content->calls, (Strings{"Attached", "Paint"}));
  ASSERT_EQ(content->paints.size(), 1u);
  // A copy, not a reference: the second attach appends to paints and may move its elements.
  const paintRecord first = content->paints[0];
  EXPECT_EQ(first.width, 440);
  EXPECT_EQ(first.height, 190);
  EXPECT_EQ(first.scaleX, 1);
  EXPECT_EQ(first.scaleY, 1);
  EXPECT_EQ(first.logical, (tarnic::EditorSize{440, 190}));

  view->Remove();
  EXPECT_EQ(fake.running(), 0u);
  EXPECT_TRUE(children().empty());
  EXPECT_EQ(content->calls.back(), "Detached");
  const size_t calls = content->calls.size();
  view->Remove();
  EXPECT_EQ(content->calls.size(), calls);

  // Attachable again, with a frame made anew.
  ASSERT_FALSE(attach());
  // The first timer is still in the list but stopped, so only the new one counts as running.
  EXPECT_EQ(fake.running(), 1u);
  ASSERT_EQ(content->paints.size(), 2u);
  EXPECT_NE(content->paints[1].serial, first.serial);
}

TEST_F(KitTest, InvalidAttachmentsAreRefusedAndNativeErrorsPassUnchanged) {
  const xcb_window_t inputOnly = host.makeInputOnly(100, 100);
  struct tc {
    const char* name;
    std::vector<std::string> platforms;
    std::string platform;
    uintptr_t parent;
    std::string message;
  };
  const std::string invalid = "editorkit: invalid attachment";
  // An empty platform list still refuses "HWND" but lets "X11EmbedWindowID" through to the native
  // layer, whose messages must arrive without a prefix.
  const std::vector<tc> cases = {
      {"another platform", {}, "HWND", parent, invalid},
      {"zero parent", {}, "X11EmbedWindowID", 0, invalid},
      {"platform not in the list", {"NSView"}, "X11EmbedWindowID", parent, invalid},
      {"an input-only parent",
       {},
       "X11EmbedWindowID",
       inputOnly,
       "native: X11 parent is not an InputOutput window"},
      {"no such window", {}, "X11EmbedWindowID", 0x3FFFFFF, "native: parent window is gone"},
  };
  for (const tc& c : cases) {
    SCOPED_TRACE(c.name);
    editorkit::Options o = panelOptions();
    o.Platforms = c.platforms;
    make(o);
    const support::Error err = view->Attach(c.platform, c.parent);
    EXPECT_EQ(err.message(), c.message);
    if (c.message == invalid) {
      EXPECT_TRUE(support::is(err, editorkit::ErrInvalidAttachment()));
    }
    // A refusal comes before any lasting effect: the host was asked for no timer and the content
    // heard nothing.
    EXPECT_TRUE(fake.timers.empty());
    EXPECT_TRUE(content->calls.empty());
  }
  // Matching the text is not enough: callers must also be able to recognise the native error
  // itself.
  EXPECT_TRUE(support::is(view->Attach("X11EmbedWindowID", 0x3FFFFFF), native::ErrParentGone()));

  editorkit::Options listed = panelOptions();
  listed.Platforms = {"X11EmbedWindowID"};
  make(listed);
  EXPECT_TRUE(view->SupportsPlatform("X11EmbedWindowID"));
  EXPECT_FALSE(view->SupportsPlatform("HWND"));
  ASSERT_FALSE(attach());
  // A second attach while attached: refused, the first window untouched.
  EXPECT_TRUE(support::is(attach(), editorkit::ErrInvalidAttachment()));
  EXPECT_EQ(children().size(), 1u);
  EXPECT_EQ(fake.running(), 1u);
  EXPECT_EQ(content->count("Attached"), 1u);
}

TEST_F(KitTest, AHostWithoutATimerGetsTheWindowClosedAgainAndTheTimerError) {
  fake.timerError = tarnic::ErrNotImplemented();
  const support::Error err = attach();
  // Compared directly, as the host's own error has to come back as it was given.
  EXPECT_EQ(err, tarnic::ErrNotImplemented());
  EXPECT_TRUE(children().empty());
  // The content was never attached, so it is not detached either.
  EXPECT_TRUE(content->calls.empty());

  // The same view attaches once the host has timers, so the failed attempt left no state behind.
  fake.timerError = {};
  ASSERT_FALSE(attach());
  EXPECT_EQ(content->calls, (Strings{"Attached", "Paint"}));
}

TEST_F(KitTest, AViewRemovedWhileAttachingSaysSoAndLeavesNothingOpen) {
  struct tc {
    const char* name;
    std::function<void()> arrange;
    std::string message;
    Strings calls;
  };
  // Reads the view member when it runs, so it removes the view that make() built for the current
  // case.
  auto removeView = [this] { view->Remove(); };
  // Each case removes the view at a different point of the attach, while the host or content
  // callback itself reports no failure, so attach has to notice by itself. The scale of 2 in the
  // second case is what makes attach ask for a resize at all. Only the third gets as far as
  // Attached, so only there is Detached owed.
  const std::vector<tc> cases = {
      {"inside the timer's start",
       [&] { fake.onStartTimer = removeView; },
       "editorkit: view removed during timer registration",
       {}},
      {"inside the host's resize",
       [&] {
         ASSERT_FALSE(scalable().SetScaleFactor(2));
         fake.resizeAnswer = [&](tarnic::EditorSize) {
           view->Remove();
           return support::Error();
         };
       },
       "editorkit: view removed during attachment",
       {}},
      {"inside Attached",
       [&] { content->onAttached = [&](editorkit::Kit&) { view->Remove(); }; },
       "editorkit: view removed during attachment",
       {"Attached", "Detached"}},
      {"by the parent going away",
       [&] {
         fake.onStartTimer = [&] {
           xcb_destroy_window(host.conn(), parent);
           host.sync();
         };
       },
       "editorkit: parent destroyed during attachment",
       {}},
  };
  for (const tc& c : cases) {
    SCOPED_TRACE(c.name);
    parent = host.makeParent(1000, 600);
    // Clears the hooks of the previous case. This has to come before arrange, which installs new
    // ones on fake, content and view.
    fake = fakeHost();
    content = std::make_shared<recordingContent>();
    make();
    c.arrange();
    EXPECT_EQ(attach().message(), c.message);
    // Whatever timer was started is stopped again.
    EXPECT_EQ(fake.running(), 0u);
    EXPECT_TRUE(children().empty());
    EXPECT_EQ(content->calls, c.calls);
  }
}

TEST_F(KitTest, ARefusedResizeDuringAttachKeepsTheCurrentSize) {
  ASSERT_FALSE(scalable().SetScaleFactor(2));
  // Not attached: no request yet, only a wish.
  EXPECT_TRUE(fake.resizes.empty());
  EXPECT_EQ(view->InitialSize(), (tarnic::EditorSize{880, 380}));
  // The host refuses 880x380. That does not fail the attach: the view falls back to 440x190 and
  // paints at scale 1, so size and scale stay in step.
  fake.resizeAnswer = [](tarnic::EditorSize) {
    return support::newError("host resizeView returned 1");
  };

  ASSERT_FALSE(attach());
  EXPECT_EQ(fake.resizes, (std::vector<tarnic::EditorSize>{{880, 380}}));
  EXPECT_EQ(view->InitialSize(), (tarnic::EditorSize{440, 190}));
  EXPECT_EQ(geometryOf(child()).width, 440);
  ASSERT_EQ(content->paints.size(), 1u);
  EXPECT_EQ(content->paints[0].width, 440);
  EXPECT_EQ(content->paints[0].scaleX, 1);
}

TEST_F(KitTest, AGrantedResizeDuringAttachOpensAtTheTarget) {
  // With no resizeAnswer set, the fake host calls the view's Resize from inside the request, so
  // the view is re-entered while it is still attaching.
  ASSERT_FALSE(scalable().SetScaleFactor(2));
  ASSERT_FALSE(attach());
  EXPECT_EQ(fake.resizes, (std::vector<tarnic::EditorSize>{{880, 380}}));
  EXPECT_EQ(geometryOf(child()).width, 880);
  EXPECT_EQ(geometryOf(child()).height, 380);
  // The host's resize repainted; the attach painted once more after
  // Attached.
  ASSERT_FALSE(content->paints.empty());
  const paintRecord& last = content->paints.back();
  EXPECT_EQ(last.width, 880);
  EXPECT_EQ(last.height, 380);
  EXPECT_EQ(last.scaleX, 2);
  EXPECT_EQ(last.scaleY, 2);
  EXPECT_EQ(content->calls.back(), "Paint");
}

TEST_F(KitTest, AContentWithoutOptionalInterfacesIsStillShown) {
  auto bare = std::make_shared<bareContent>();
  editorkit::Options o = panelOptions();
  // Replaces the 16 ms interval seen with the plain panel options.
  o.Tick = 5ms;
  make(o, bare);
  ASSERT_FALSE(attach());
  EXPECT_EQ(fake.timers.at(0)->interval, 5ms);
  EXPECT_EQ(bare->paints, 1);
  fake.fire();
  // bareContent answers true to every Event, so false here shows that a host key is not passed on
  // as an ordinary event when the content lacks HostKeys.
  EXPECT_FALSE(input().OnKey({'a', 0, 0}, true));
  view->Remove();
  EXPECT_TRUE(children().empty());
}

// Needs no window, so it runs without the fixture. What a view can do is found by dynamic_cast, so
// a fixed-size view must not be a ResizableEditor at all.
TEST(KitNew, NullContentGivesNoViewAndTheResizableVariantNeedsConstrain) {
  fakeHost fake;
  EXPECT_EQ(editorkit::New(fake.context(), nullptr, panelOptions()), nullptr);
  auto fixed = editorkit::New(fake.context(), std::make_shared<recordingContent>(), panelOptions());
  EXPECT_EQ(dynamic_cast<tarnic::ResizableEditor*>(fixed.get()), nullptr);
  EXPECT_NE(dynamic_cast<tarnic::ScalableEditor*>(fixed.get()), nullptr);
  EXPECT_NE(dynamic_cast<tarnic::EditorInput*>(fixed.get()), nullptr);
}

}  // namespace
}  // namespace kittest
