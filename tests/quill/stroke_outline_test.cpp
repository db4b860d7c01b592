/*
 * Checks the stroke converter's output vertex by vertex for small paths whose outlines can be
 * worked out by hand. Each test fills the path of a StrokeRig, drains its stroke converter into a
 * Capture, and compares commands and coordinates with known values or with the outline of an
 * equivalent path. An open contour comes out as one polygon, running along one side and back along
 * the other, and ends with kSide2. A closed contour of three or more distinct points gives two
 * polygons, the first ending with kSide1 and the second with kSide2.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry_capture.h"
#include "stroke_fixture.h"

namespace {

using namespace quill;
using quilltest::Capture;
using quilltest::Drain;
using quilltest::StrokeRig;

constexpr PathCommand kSide1 = PathCmdEndPoly | PathFlagsClose | PathFlagsCCW;  // 88
constexpr PathCommand kSide2 = PathCmdEndPoly | PathFlagsClose | PathFlagsCW;   // 104

// Exact comparison, with no tolerance. The size assertion protects the indexing, but it leaves
// only this helper: the calling test carries on after a failure.
void ExpectSame(const Capture& a, const Capture& b) {
  ASSERT_EQ(a.v.size(), b.v.size());
  for (std::size_t i = 0; i < a.v.size(); ++i) {
    EXPECT_EQ(a.v[i].cmd, b.v[i].cmd) << i;
    EXPECT_EQ(a.v[i].x, b.v[i].x) << i;
    EXPECT_EQ(a.v[i].y, b.v[i].y) << i;
  }
}

TEST(StrokeOutline, RoundCappedLineHasTenPointsThenSideTwo) {
  StrokeRig rig(2, RoundCap, RoundJoin);
  rig.Polyline({{0, 0}, {10, 0}});
  const Capture c = Drain(rig.stroke);
  ASSERT_TRUE(c.stopped);
  // Two caps of five points and the end command.
  ASSERT_EQ(c.v.size(), 11u);
  EXPECT_EQ(c.v[0].cmd, PathCmdMoveTo);
  for (int i = 1; i < 10; ++i) EXPECT_EQ(c.v[i].cmd, PathCmdLineTo) << i;
  EXPECT_EQ(c.v[10].cmd, kSide2);
  // Five points on the half circle behind each end point.
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(std::hypot(c.v[i].x, c.v[i].y), 1, 1e-12) << i;
    EXPECT_LE(c.v[i].x, 1e-12) << i;
    EXPECT_NEAR(std::hypot(c.v[5 + i].x - 10, c.v[5 + i].y), 1, 1e-12) << i;
    EXPECT_GE(c.v[5 + i].x, 10 - 1e-12) << i;
  }
  // The outline starts at the left of the first point, seen along the line, goes round behind it
  // and reaches the right side with the fifth point.
  EXPECT_EQ(c.v[0].y, 1);
  EXPECT_EQ(c.v[4].y, -1);
  EXPECT_EQ(rig.stroke.Width(), 2);
}

TEST(StrokeOutline, CapsOfAStraightLine) {
  struct Case {
    const char* name;
    LineCap cap;
    double width;
    std::vector<std::pair<double, double>> points;
  };
  const Case cases[] = {
      {"butt", ButtCap, 2, {{0, 1}, {0, -1}, {10, -1}, {10, 1}}},
      {"square", SquareCap, 2, {{-1, 1}, {-1, -1}, {11, -1}, {11, 1}}},
      // A negative width walks the same outline the other way round.
      {"butt, negative width", ButtCap, -2, {{0, -1}, {0, 1}, {10, 1}, {10, -1}}},
      {"square, negative width", SquareCap, -2, {{-1, -1}, {-1, 1}, {11, 1}, {11, -1}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StrokeRig rig(k.width, k.cap, RoundJoin);
    rig.Polyline({{0, 0}, {10, 0}});
    const Capture c = Drain(rig.stroke);
    // One more than the corners, for the end command.
    ASSERT_EQ(c.v.size(), k.points.size() + 1);
    for (std::size_t i = 0; i < k.points.size(); ++i) {
      // Exact equality works because the line is parallel to an axis and the half width is 1, so
      // no offset needs rounding.
      EXPECT_EQ(c.v[i].x, k.points[i].first) << i;
      EXPECT_EQ(c.v[i].y, k.points[i].second) << i;
    }
    EXPECT_EQ(c.v.back().cmd, kSide2);
  }
}

TEST(StrokeOutline, NegativeWidthRoundCapStaysBehindTheEnd) {
  StrokeRig rig(-2, RoundCap, RoundJoin);
  rig.Polyline({{0, 0}, {10, 0}});
  const Capture c = Drain(rig.stroke);
  ASSERT_EQ(c.v.size(), 11u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_LE(c.v[i].x, 1e-12) << i;
    EXPECT_GE(c.v[5 + i].x, 10 - 1e-12) << i;
  }
  // The sign of the width moves the start to the other side of the line; the bulge, checked above,
  // still points away from it.
  EXPECT_EQ(c.v[0].y, -1);
}

TEST(StrokeOutline, RepeatedPointsStrokeAsOne) {
  StrokeRig once(3, RoundCap, RoundJoin);
  once.Polyline({{0, 0}, {5, 0}, {10, 4}, {12, 9}});
  StrokeRig repeated(3, RoundCap, RoundJoin);
  repeated.Polyline({{0, 0}, {0, 0}, {5, 0}, {5, 0}, {5, 0}, {10, 4}, {12, 9}, {12, 9}});
  ExpectSame(Drain(once.stroke), Drain(repeated.stroke));
}

TEST(StrokeOutline, CollinearRoundJoinIsOnePoint) {
  StrokeRig rig(2, RoundCap, RoundJoin);
  rig.Polyline({{0, 0}, {5, 0}, {10, 0}});
  const Capture c = Drain(rig.stroke);
  // Cap, one join point, cap, one join point.
  ASSERT_EQ(c.v.size(), 5u + 1 + 5 + 1 + 1);
  // Points 0 to 4 are the first cap, 5 is the join on the way out, 6 to 10 are the second cap, 11
  // is the join on the way back and 12 is the end command.
  EXPECT_EQ(c.v[5].x, 5);
  EXPECT_EQ(c.v[5].y, -1);
  EXPECT_EQ(c.v[11].x, 5);
  EXPECT_EQ(c.v[11].y, 1);
}

TEST(StrokeOutline, ClosedTriangleGivesTwoPolygons) {
  StrokeRig rig(2, RoundCap, MiterJoin);
  rig.Polyline({{0, 0}, {20, 0}, {10, 15}});
  rig.path.ClosePolygon();
  const Capture c = Drain(rig.stroke);
  ASSERT_TRUE(c.stopped);
  std::vector<PathCommand> want = {PathCmdMoveTo, PathCmdLineTo, PathCmdLineTo, kSide1,
                                   PathCmdMoveTo, PathCmdLineTo, PathCmdLineTo, kSide2};
  EXPECT_EQ(c.commands(), want);
  // Miter points: outside on one polygon, inside on the other.
  const double cx = 10;
  // (10, 5) is the centroid of the triangle: 30 / 3 and 15 / 3.
  const double cy = 5;
  // The second polygon starts at index 4, after three points and kSide1. The pairs need not belong
  // to the same corner: the outer points lie more than 11 from the centroid, the inner ones less
  // than 10.
  for (int i : {0, 1, 2}) {
    EXPECT_GT(std::hypot(c.v[i].x - cx, c.v[i].y - cy),
              std::hypot(c.v[4 + i].x - cx, c.v[4 + i].y - cy));
  }

  // A closing point equal to the first is dropped: the same triangle.
  StrokeRig explicitClose(2, RoundCap, MiterJoin);
  explicitClose.Polyline({{0, 0}, {20, 0}, {10, 15}, {0, 0}});
  explicitClose.path.ClosePolygon();
  ExpectSame(c, Drain(explicitClose.stroke));
}

TEST(StrokeOutline, ClosedContourOfTwoPointsStrokesOpen) {
  StrokeRig rig(2, ButtCap, MiterJoin);
  rig.Polyline({{0, 0}, {10, 0}});
  rig.path.ClosePolygon();
  const Capture c = Drain(rig.stroke);
  // Four corners and one end command: with only two points there is no inside, so the contour gets
  // caps like an open line.
  ASSERT_EQ(c.v.size(), 5u);
  EXPECT_EQ(c.v.back().cmd, kSide2);
}

TEST(StrokeOutline, NothingToStroke) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> points;
  };
  // In the last case 3 + 1e-15 is a different double from 3, since neighbours there are about
  // 4.4e-16 apart. The points are therefore dropped for being close, not for being equal.
  const Case cases[] = {
      {"empty", {}},
      {"only a move-to", {{3, 4}}},
      {"coincident points", {{3, 4}, {3, 4}, {3, 4}}},
      {"closer than the epsilon", {{3, 4}, {3 + 1e-15, 4}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StrokeRig rig(4, RoundCap, RoundJoin);
    for (std::size_t i = 0; i < k.points.size(); ++i) {
      if (i == 0) {
        rig.path.MoveTo(k.points[i].first, k.points[i].second);
      } else {
        rig.path.LineTo(k.points[i].first, k.points[i].second);
      }
    }
    rig.path.ClosePolygon();
    const Capture c = Drain(rig.stroke);
    EXPECT_TRUE(c.stopped);
    EXPECT_TRUE(c.v.empty());
  }
}

TEST(StrokeOutline, OnlyTheLastOfSeveralMoveTosStartsAContour) {
  StrokeRig rig(2, ButtCap, MiterJoin);
  rig.path.MoveTo(0, 0);
  rig.path.MoveTo(5, 5);
  rig.path.MoveTo(20, 0);
  rig.path.LineTo(30, 0);
  const Capture c = Drain(rig.stroke);
  ASSERT_EQ(c.v.size(), 5u);
  // Butt caps add nothing along the line, so a smaller x could only come from one of the earlier
  // move-tos. Index 4 is the end command and is left out.
  for (int i = 0; i < 4; ++i) EXPECT_GE(c.v[i].x, 20);
}

TEST(StrokeOutline, EachContourIsStrokedSeparately) {
  StrokeRig rig(2, ButtCap, MiterJoin);
  rig.Polyline({{0, 0}, {10, 0}});
  rig.path.MoveTo(0, 20);
  rig.path.LineTo(10, 20);
  rig.path.ClosePolygon();
  // After an end of contour without a move-to, the next contour starts where
  // the previous one started.
  rig.path.LineTo(0, 40);
  const Capture c = Drain(rig.stroke);
  std::vector<PathCommand> want;
  // The second contour is closed but has only two points, so it gives the same five commands as
  // the open ones.
  for (int contour = 0; contour < 3; ++contour) {
    want.insert(want.end(), {PathCmdMoveTo, PathCmdLineTo, PathCmdLineTo, PathCmdLineTo, kSide2});
  }
  EXPECT_EQ(c.commands(), want);
  // The butt cap at (0, 20) of the segment down to (0, 40).
  EXPECT_EQ(c.v[10].x, -1);
  EXPECT_EQ(c.v[10].y, 20);
  EXPECT_EQ(c.v[11].x, 1);
  // Rewinding replays the same outline.
  ExpectSame(c, Drain(rig.stroke));
}

TEST(StrokeOutline, ShortenCutsTheEnd) {
  struct Case {
    double shorten;
    double endX;  // where the butt cap of the end sits; NAN for nothing
  };
  // The path is 10 long, so the end moves to 10 - shorten. Cutting 5 removes exactly the last
  // segment, 7.5 reaches into the first one, and cutting the whole length or more leaves nothing
  // to stroke.
  for (const Case& k : {Case{3, 7}, Case{5, 5}, Case{7.5, 2.5}, Case{10, NAN}, Case{12, NAN}}) {
    SCOPED_TRACE(k.shorten);
    StrokeRig rig(2, ButtCap, MiterJoin);
    rig.stroke.SetShorten(k.shorten);
    rig.Polyline({{0, 0}, {5, 0}, {10, 0}});
    const Capture c = Drain(rig.stroke);
    if (std::isnan(k.endX)) {
      EXPECT_TRUE(c.v.empty());
      continue;
    }
    double maxX = 0;
    // End commands are skipped because their coordinates are not part of the outline.
    for (const auto& e : c.v) maxX = IsVertex(e.cmd) ? std::fmax(maxX, e.x) : maxX;
    EXPECT_DOUBLE_EQ(maxX, k.endX);
  }
}

}  // namespace
