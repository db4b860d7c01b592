#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "quill/geometry/pod_bvector.h"
#include "quill/geometry/pod_bvector_consumer.h"
#include "quill/stroke/line_intersection.h"
#include "quill/stroke/math_stroke.h"

namespace {

using namespace quill;

struct Pt {
  double x, y;
};

VertexDist V(double x, double y) { return VertexDist{x, y, 0}; }
double Len(const VertexDist& a, const VertexDist& b) { return std::hypot(b.X - a.X, b.Y - a.Y); }

std::vector<Pt> Join(const MathStroke& ms, VertexDist v0, VertexDist v1, VertexDist v2) {
  PodBVector<PointD> points;
  PodBVectorConsumer vc(&points);
  vc.Add(1e9, 1e9);  // a join starts by emptying the list
  ms.CalcJoin(vc, v0, v1, v2, Len(v0, v1), Len(v1, v2));
  std::vector<Pt> out;
  for (int i = 0; i < points.Size(); ++i) out.push_back({points.At(i).X, points.At(i).Y});
  return out;
}

void ExpectPoints(const std::vector<Pt>& got, const std::vector<Pt>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-12) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-12) << i;
  }
}

// A right-angle turn from heading +x to heading +y: the outer offsets are
// P1 = (10, -1) and P2 = (11, 0), the miter point (11, -1) at √2 from v1.
TEST(StrokeJoin, OuterJoinsAtARightAngle) {
  struct Case {
    const char* name;
    LineJoin join;
    double miterLimit;
    std::vector<Pt> want;  // empty: an arc from P1 to P2, checked below
  };
  const Case cases[] = {
      {"miter", MiterJoin, 4, {{11, -1}}},
      {"miter revert", MiterJoinRevert, 4, {{11, -1}}},
      {"miter round", MiterJoinRound, 4, {{11, -1}}},
      {"bevel", BevelJoin, 4, {{10, -1}, {11, 0}}},
      {"revert past the limit", MiterJoinRevert, 1.2, {{10, -1}, {11, 0}}},
      {"miter cut at the limit", MiterJoin, 1.2, {}},
      {"round", RoundJoin, 4, {}},
      {"round past the limit", MiterJoinRound, 1.2, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MathStroke ms;
    ms.SetWidth(2);
    ms.SetLineJoin(k.join);
    ms.SetMiterLimit(k.miterLimit);
    const std::vector<Pt> got = Join(ms, V(0, 0), V(10, 0), V(10, 10));
    if (!k.want.empty()) {
      ExpectPoints(got, k.want);
    } else if (k.join == MiterJoin) {
      // Cut square to the diagonal at 1.2 from v1.
      ASSERT_EQ(got.size(), 2u);
      for (const Pt& p : got) EXPECT_NEAR(((p.x - 10) - p.y) / std::sqrt(2.0), 1.2, 1e-12);
    } else {
      ASSERT_GT(got.size(), 2u);
      ExpectPoints({got.front(), got.back()}, {{10, -1}, {11, 0}});
      for (const Pt& p : got) EXPECT_NEAR(std::hypot(p.x - 10, p.y), 1, 1e-12);
    }
  }
}

TEST(StrokeJoin, SharpMiterIsCutAtFourHalfWidths) {
  for (double halfWidth : {1.0, 2.5}) {
    SCOPED_TRACE(halfWidth);
    MathStroke ms;
    ms.SetWidth(2 * halfWidth);
    ms.SetLineJoin(MiterJoin);
    const VertexDist v0 = V(0, 0);
    const VertexDist v1 = V(10, 0);
    const VertexDist v2 = V(0, 1);  // turns back by about 174°
    const std::vector<Pt> got = Join(ms, v0, v1, v2);
    ASSERT_EQ(got.size(), 2u);
    // The untrimmed miter point lies on the bisector of the outer offsets.
    const double w = halfWidth;
    const double l2 = Len(v1, v2);
    double mx = 0;
    double my = 0;
    ASSERT_TRUE(CalcIntersection(0, -w, 10, -w, 10 + w * (v2.Y - v1.Y) / l2,
                                 -w * (v2.X - v1.X) / l2, w * (v2.Y - v1.Y) / l2,
                                 1 - w * (v2.X - v1.X) / l2, &mx, &my));
    const double di = std::hypot(mx - 10, my);
    ASSERT_GT(di, 4 * w);
    const double ux = (mx - 10) / di;
    const double uy = my / di;
    for (const Pt& p : got) EXPECT_NEAR((p.x - 10) * ux + p.y * uy, 4 * w, 1e-9);
  }
}

// A sharp inner corner between a segment of 1 and one of about 1: the
// overlap is longer than the segments, so jag and round leave the miter.
TEST(StrokeJoin, InnerJoins) {
  const VertexDist v0 = V(0, 0);
  const VertexDist v1 = V(1, 0);
  const VertexDist v2 = V(0, -0.1);
  const double l2 = Len(v1, v2);
  const Pt p1{1, -1};
  const Pt p2{1 + (-0.1) / l2, 1 / l2};
  struct Case {
    const char* name;
    InnerJoin inner;
    std::vector<Pt> want;  // empty for the round one
  };
  const Case cases[] = {
      {"bevel", InnerBevel, {p1, p2}},
      {"miter past its limit", InnerMiter, {p1, p2}},
      {"jag", InnerJag, {p1, {1, 0}, p2}},
      {"round", InnerRound, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MathStroke ms;
    ms.SetWidth(2);
    ms.SetInnerJoin(k.inner);
    ms.SetLineJoin(RoundJoin);  // not used on the inner side
    const std::vector<Pt> got = Join(ms, v0, v1, v2);
    if (!k.want.empty()) {
      ExpectPoints(got, k.want);
      continue;
    }
    ASSERT_GT(got.size(), 5u);
    ExpectPoints({got[0], got[1], got[got.size() - 2], got.back()}, {p1, {1, 0}, {1, 0}, p2});
    for (std::size_t i = 2; i + 2 < got.size(); ++i) {
      EXPECT_NEAR(std::hypot(got[i].x - 1, got[i].y), 1, 1e-12);
    }
  }

  // Long segments: the inner miter is the offset lines' intersection.
  MathStroke ms;
  ms.SetWidth(2);
  for (InnerJoin inner : {InnerMiter, InnerJag, InnerRound}) {
    ms.SetInnerJoin(inner);
    ExpectPoints(Join(ms, V(0, 0), V(10, 0), V(10, -10)), {{9, -1}});
  }
}

TEST(StrokeJoin, StraightOnAndStraightBack) {
  MathStroke ms;
  ms.SetWidth(2);
  ms.SetLineJoin(MiterJoin);
  // Straight on: the parallel offsets give the offset point itself.
  ExpectPoints(Join(ms, V(0, 0), V(5, 0), V(10, 0)), {{5, -1}});
  // Straight back: a square end at the miter limit.
  const std::vector<Pt> back = Join(ms, V(0, 0), V(5, 0), V(1, 0));
  ASSERT_EQ(back.size(), 2u);
  ExpectPoints(back, {{9, -1}, {9, 1}});
}

TEST(StrokeIntersection, ParallelLinesHaveNone) {
  double x = 7;
  double y = 7;
  EXPECT_FALSE(CalcIntersection(0, 0, 1, 0, 0, 1, 1, 1, &x, &y));
  EXPECT_EQ(x, 7);
  EXPECT_TRUE(CalcIntersection(0, 0, 2, 2, 0, 2, 2, 0, &x, &y));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
}

}  // namespace
