// The host's sizes: content scale, fixed and resizable views, and the frame
// image kept while its pixel size stays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "editorkit/editorkit_errors.h"
#include "tests/editorkit/kit_fixture.h"

namespace kittest {
namespace {

using Sizes = std::vector<tarnic::EditorSize>;

// Drives a view through both ways its size can change: SetScaleFactor, which asks the host for a
// new pixel size, and Resize, by which the host sets one. InitialSize reports the target size,
// while the child window's geometry and the recorded paints show what has been applied. The panel
// is 440 x 190 at scale 1, so a paint's scales are its width over 440 and its height over 190.
// Tests replace fake.resizeAnswer to have the host refuse, or agree without resizing yet, and call
// make() before attach() when they need other options.
TEST_F(KitTest, ScaleTwoAsksTheHostOnceForTwiceTheLogicalSizeAndItsResizeRepaints) {
  ASSERT_FALSE(attach());
  const size_t paints = content->paints.size();
  ASSERT_FALSE(scalable().SetScaleFactor(2));
  EXPECT_EQ(fake.resizes, (Sizes{{880, 380}}));
  EXPECT_EQ(view->InitialSize(), (tarnic::EditorSize{880, 380}));
  EXPECT_EQ(geometryOf(child()).width, 880);
  EXPECT_EQ(geometryOf(child()).height, 380);
  ASSERT_EQ(content->paints.size(), paints + 1);
  EXPECT_EQ(content->paints.back().width, 880);
  EXPECT_EQ(content->paints.back().scaleX, 2);
  EXPECT_EQ(content->paints.back().scaleY, 2);

  // Already there: nothing to ask.
  ASSERT_FALSE(scalable().SetScaleFactor(2));
  EXPECT_EQ(fake.resizes.size(), 1u);
}

TEST_F(KitTest, ScaleFactorsOutsideTheRangeAreRefusedAndChangeNothing) {
  // Granted without resizing, so that each case starts from the same size.
  fake.resizeAnswer = [](tarnic::EditorSize) { return support::Error(); };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct tc {
    float factor;
    bool scalable;
    std::string message;  // empty: accepted
    tarnic::EditorSize target;
  };
  // Accepting 0.5 and 8 but not 0.49 and 8.01 pins both ends as inclusive. NaN needs its own case
  // because each ordered comparison with it is false, so a check for "too small or too large"
  // alone would let it through. A view that is not scalable still accepts factor 1, which changes
  // nothing.
  const std::vector<tc> cases = {
      {0.25f, true, "editorkit: scale out of range", {440, 190}},
      {0.49f, true, "editorkit: scale out of range", {440, 190}},
      {8.01f, true, "editorkit: scale out of range", {440, 190}},
      {nan, true, "editorkit: scale out of range", {440, 190}},
      {inf, true, "editorkit: scale out of range", {440, 190}},
      {0.5f, true, "", {220, 95}},
      {8, true, "", {3520, 1520}},
      // Half away from zero: 440 * 1.25 = 550, 190 * 1.25 = 237.5.
      {1.25f, true, "", {550, 238}},
      {2, false, "editorkit: content scaling not supported", {440, 190}},
      {1, false, "", {440, 190}},
  };
  for (const tc& c : cases) {
    SCOPED_TRACE(c.factor);
    editorkit::Options o = panelOptions();
    o.Scalable = c.scalable;
    make(o);
    fake.resizes.clear();
    ASSERT_FALSE(attach());
    EXPECT_EQ(scalable().SetScaleFactor(c.factor).message(), c.message);
    EXPECT_EQ(view->InitialSize(), c.target);
    // A request is expected only when the target moves, so refused factors and factor 1 must leave
    // the list empty.
    const Sizes asked = c.target == tarnic::EditorSize{440, 190} ? Sizes{} : Sizes{c.target};
    EXPECT_EQ(fake.resizes, asked);
  }
}

TEST_F(KitTest, ARefusedScaleRequestRestoresTheTarget) {
  ASSERT_FALSE(attach());
  const support::Error refusal = support::newError("host resizeView returned 1");
  fake.resizeAnswer = [&](tarnic::EditorSize) { return refusal; };
  // The host's own error comes back to the caller, and the target rolls back. The two Resize calls
  // below prove it: 440 x 190 is accepted again and the refused 880 x 380 is not.
  EXPECT_EQ(scalable().SetScaleFactor(2), refusal);
  EXPECT_EQ(view->InitialSize(), (tarnic::EditorSize{440, 190}));
  EXPECT_FALSE(view->Resize({440, 190}));
  EXPECT_TRUE(support::is(view->Resize({880, 380}), editorkit::ErrFixedSize()));
}

TEST_F(KitTest, AFixedSizeViewTakesOnlyItsTargetAndKeepsItsFrameWhileTheSizeStays) {
  ASSERT_FALSE(attach());
  ASSERT_EQ(content->paints.size(), 1u);
  struct tc {
    tarnic::EditorSize size;
    std::string message;
  };
  // Validity is checked before the fixed size: 0 x 190 also differs from the target, yet reports
  // an invalid size.
  for (const tc& c :
       {tc{{500, 300}, "editorkit: the editor has a fixed size"},
        tc{{440, 191}, "editorkit: the editor has a fixed size"},
        tc{{0, 190}, "editorkit: invalid size"}, tc{{440, -1}, "editorkit: invalid size"}}) {
    EXPECT_EQ(view->Resize(c.size).message(), c.message);
  }
  EXPECT_EQ(content->paints.size(), 1u);
  EXPECT_EQ(geometryOf(child()).width, 440);

  // The target itself: repainted into the same image.
  ASSERT_FALSE(view->Resize({440, 190}));
  ASSERT_EQ(content->paints.size(), 2u);
  EXPECT_EQ(content->paints[1].serial, content->paints[0].serial);
  EXPECT_EQ(content->paints[1].pixels, content->paints[0].pixels);

  // A new target (the host agreed, but resizes later): only that size now.
  fake.resizeAnswer = [](tarnic::EditorSize) { return support::Error(); };
  ASSERT_FALSE(scalable().SetScaleFactor(2));
  EXPECT_EQ(content->paints.size(), 2u);  // no repaint until the host resizes
  // The target moves as soon as the host agrees, so the size still on screen is already refused.
  EXPECT_TRUE(support::is(view->Resize({440, 190}), editorkit::ErrFixedSize()));
  ASSERT_FALSE(view->Resize({880, 380}));
  EXPECT_EQ(geometryOf(child()).width, 880);
  ASSERT_EQ(content->paints.size(), 3u);
  EXPECT_NE(content->paints[2].serial, content->paints[1].serial);
  EXPECT_EQ(content->paints[2].width, 880);
}

TEST_F(KitTest, AResizableViewTakesTheHostsSizesThroughItsConstraint) {
  editorkit::Options o = panelOptions();
  o.Constrain = [](tarnic::EditorSize s) {
    // For {-1, 10} this returns {0, -5}; the view must raise each side to at least 1, giving the
    // {1, 1} expected below.
    if (s.Width < 0) return tarnic::EditorSize{0, -5};  // a careless constraint
    return tarnic::EditorSize{std::max(s.Width, 300), std::max(s.Height, 150)};
  };
  make(o);
  auto* resizable = dynamic_cast<tarnic::ResizableEditor*>(view.get());
  ASSERT_NE(resizable, nullptr);
  EXPECT_EQ(resizable->ConstrainSize({10, 10}), (tarnic::EditorSize{300, 150}));
  EXPECT_EQ(resizable->ConstrainSize({-1, 10}), (tarnic::EditorSize{1, 1}));

  ASSERT_FALSE(attach());
  // Each axis scales on its own: 660 / 440 = 1.5 across and 190 / 190 = 1 down.
  ASSERT_FALSE(view->Resize({660, 190}));
  EXPECT_EQ(view->InitialSize(), (tarnic::EditorSize{660, 190}));
  EXPECT_EQ(geometryOf(child()).width, 660);
  const paintRecord& p = content->paints.back();
  EXPECT_EQ(p.width, 660);
  EXPECT_EQ(p.scaleX, 1.5);
  EXPECT_EQ(p.scaleY, 1);
  // Resize rejects an empty size instead of passing it through the constraint, which would have
  // made it 300 x 150.
  EXPECT_TRUE(support::is(view->Resize({0, 0}), editorkit::ErrInvalidSize()));
}

TEST_F(KitTest, ResizingWhileDetachedTakesEffectAtTheNextAttach) {
  editorkit::Options o = panelOptions();
  o.Constrain = [](tarnic::EditorSize s) { return s; };
  make(o);
  // With no child window there is nothing to paint, so the size is only remembered until attach()
  // creates the child with it.
  ASSERT_FALSE(view->Resize({300, 200}));
  EXPECT_TRUE(content->paints.empty());
  ASSERT_FALSE(attach());
  EXPECT_EQ(geometryOf(child()).width, 300);
  EXPECT_EQ(geometryOf(child()).height, 200);
  EXPECT_EQ(content->paints.back().width, 300);
}

}  // namespace
}  // namespace kittest
