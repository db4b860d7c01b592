// ParamDrag: one balanced begin/perform.../end gesture at a time.
#include "editorkit/param_drag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "editorkit/editorkit_errors.h"
#include "tests/editorkit/recording_params.h"

namespace {

using editortest::begin;
using editortest::end;
using editortest::ParamCall;
using editortest::perform;
using editortest::RecordingParams;

// The drag is built from params, so params has to be declared first. Only ids 1 and 2 have values,
// which makes any other id unknown.
struct fixture {
  std::shared_ptr<RecordingParams> params = std::make_shared<RecordingParams>();
  editorkit::ParamDrag drag{params};
  fixture() { params->values = {{1, 0.5}, {2, 0.25}}; }
};

TEST(ParamDragTest, AGestureIsBeginPerformsAndEnd) {
  fixture f;
  ASSERT_FALSE(f.drag.Begin(1, 0, 0));
  EXPECT_TRUE(f.drag.Active());
  EXPECT_EQ(f.drag.ID(), 1u);
  f.drag.Set(0.6);
  f.drag.Set(-0.5);  // clamped
  f.drag.Set(7);
  f.drag.Set(std::nan(""));  // ignored
  f.drag.Set(std::numeric_limits<double>::infinity());
  f.drag.End();
  f.drag.End();     // already ended: nothing
  f.drag.Set(0.3);  // inactive: nothing
  EXPECT_FALSE(f.drag.Active());
  // Five Sets give four performs: 0.6 passes unchanged, -0.5 becomes 0, 7 and infinity each become
  // 1, and NaN sends nothing. The second 1 shows that an unchanged value is still sent.
  const std::vector<ParamCall> want = {begin(1),      perform(1, 0.6), perform(1, 0),
                                       perform(1, 1), perform(1, 1),   end(1)};
  EXPECT_EQ(f.params->calls, want);
}

TEST(ParamDragTest, ANewBeginEndsTheOpenGestureFirst) {
  fixture f;
  ASSERT_FALSE(f.drag.Begin(1, 0, 0));
  // No End comes between the two Begins, so the end(1) expected below must come from this call.
  ASSERT_FALSE(f.drag.Begin(2, 0, 0));
  f.drag.End();
  const std::vector<ParamCall> want = {begin(1), end(1), begin(2), end(2)};
  EXPECT_EQ(f.params->calls, want);
}

TEST(ParamDragTest, UnknownParameterSendsNothing) {
  fixture f;
  ASSERT_FALSE(f.drag.Begin(1, 0, 0));
  support::Error err = f.drag.Begin(9, 0, 0);
  EXPECT_TRUE(support::is(err, editorkit::ErrUnknownParameter()));
  EXPECT_EQ(err.message(), "editorkit: unknown parameter");
  EXPECT_FALSE(f.drag.Active());
  f.drag.Set(0.1);
  f.drag.End();
  // The open gesture on 1 was still closed before the refusal.
  const std::vector<ParamCall> want = {begin(1), end(1)};
  EXPECT_EQ(f.params->calls, want);

  // A drag without any params treats each id as unknown, and its Set and End must do nothing
  // rather than reach for the missing object.
  editorkit::ParamDrag none;
  EXPECT_TRUE(support::is(none.Begin(1, 0, 0), editorkit::ErrUnknownParameter()));
  EXPECT_FALSE(none.Active());
  none.Set(0.5);
  none.End();
}

TEST(ParamDragTest, ARefusedBeginLeavesTheGestureInactive) {
  fixture f;
  const support::Error refusal = support::newError("host says no");
  f.params->refuseBegin[2] = refusal;
  EXPECT_EQ(f.drag.Begin(2, 0, 0), refusal);
  EXPECT_FALSE(f.drag.Active());
  f.drag.Set(0.9);
  f.drag.End();
  // The recorder logs a begin before it answers, so the refused one still shows. No end may
  // follow, because the host never opened the gesture.
  const std::vector<ParamCall> want = {begin(2)};
  EXPECT_EQ(f.params->calls, want);
}

// A host that ends the gesture from inside its begin-edit (as a view removed
// during the call does) gets exactly one end-edit.
TEST(ParamDragTest, EndFromInsideBeginEditClosesTheGestureOnce) {
  fixture f;
  // The callback runs while Begin is still waiting for the host's answer. The drag must already
  // count as active there, or this End would send nothing. Begin then returns success but must not
  // mark the gesture active again, or the End after it would send a second end(1).
  f.params->onBegin = [&] {
    EXPECT_TRUE(f.drag.Active());
    f.drag.End();
  };
  ASSERT_FALSE(f.drag.Begin(1, 0, 0));
  EXPECT_FALSE(f.drag.Active());
  f.drag.End();
  const std::vector<ParamCall> want = {begin(1), end(1)};
  EXPECT_EQ(f.params->calls, want);
}

}  // namespace
