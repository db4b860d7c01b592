#include <gtest/gtest.h>

#include <cmath>

#include "geometry_capture.h"
#include "quill/geometry/arc.h"
#include "quill/geometry/ellipse.h"
#include "quill/geometry/round_steps.h"
#include "quill/geometry/rounded_rect.h"

namespace {

using namespace quill;
using quilltest::Capture;
using quilltest::Drain;

constexpr PathCommand kShapeEnd = PathCmdEndPoly | PathFlagsClose | PathFlagsCCW;  // 88

// Points per corner, counted from each corner's start point to the next.
std::vector<int> CornerPointCounts(const Capture& c, double x1, double y1, double x2, double y2,
                                   double r) {
  const double starts[4][2] = {{x1, y1 + r}, {x2 - r, y1}, {x2, y2 - r}, {x1 + r, y2}};
  std::vector<int> counts;
  int corner = -1;
  for (std::size_t i = 0; i < c.v.size(); ++i) {
    const auto& e = c.v[i];
    if (!IsVertex(e.cmd)) continue;
    // Where two corners touch, the end of one repeats as the start of the next.
    const bool repeated = i + 1 < c.v.size() && c.v[i + 1].x == e.x && c.v[i + 1].y == e.y;
    if (corner + 1 < 4 && !repeated && std::fabs(e.x - starts[corner + 1][0]) < 1e-9 &&
        std::fabs(e.y - starts[corner + 1][1]) < 1e-9) {
      ++corner;
      counts.push_back(0);
    }
    if (corner >= 0) ++counts.back();
  }
  return counts;
}

TEST(GeometryShapes, StepCountTable) {
  struct Row {
    double r;
    double degrees;
    unsigned circle;
    int corner;
  };
  const Row rows[] = {
      {1, 54.532, 7, 3},      {2, 39.500, 9, 4},      {3, 32.520, 11, 4},  {4, 28.282, 13, 4},
      {5.5, 24.203, 15, 5},   {8, 20.127, 18, 6},     {10, 18.025, 20, 6}, {11.5, 16.820, 21, 7},
      {16, 14.278, 25, 8},    {17.28, 13.742, 26, 8}, {24, 11.670, 31, 9}, {28, 10.808, 33, 10},
      {29.5, 10.530, 34, 10}, {32, 10.112, 36, 10},   {64, 7.156, 50, 14},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.r);
    EXPECT_NEAR(RoundStepAngle(row.r, 1) * 180 / Pi, row.degrees, 0.0005);

    Ellipse circle(100, 50, row.r, row.r);
    const Capture c = Drain(circle);
    ASSERT_TRUE(c.stopped);
    ASSERT_EQ(c.v.size(), row.circle + 1);
    EXPECT_EQ(c.points(), row.circle);
    EXPECT_EQ(c.v.back().cmd, kShapeEnd);

    RoundedRect rr(0, 0, 500, 400, row.r);
    rr.NormalizeRadius();
    const Capture rc = Drain(rr);
    ASSERT_TRUE(rc.stopped);
    EXPECT_EQ(rc.points(), 4u * row.corner);
    EXPECT_EQ(rc.v.back().cmd, kShapeEnd);
    EXPECT_EQ(CornerPointCounts(rc, 0, 0, 500, 400, row.r), std::vector<int>(4, row.corner));
  }
}

TEST(GeometryShapes, CircleOfRadiusFour) {
  Ellipse e(10, 20, 4, 4);
  const Capture c = Drain(e);
  ASSERT_TRUE(c.stopped);
  ASSERT_EQ(c.v.size(), 14u);
  EXPECT_EQ(c.v[0].cmd, PathCmdMoveTo);
  EXPECT_EQ(c.v[0].x, 14);
  EXPECT_EQ(c.v[0].y, 20);
  for (int i = 1; i < 13; ++i) {
    EXPECT_EQ(c.v[i].cmd, PathCmdLineTo);
    EXPECT_NEAR(std::hypot(c.v[i].x - 10, c.v[i].y - 20), 4, 1e-12);
  }
  EXPECT_EQ(c.v[13].cmd, kShapeEnd);
  // After its stop the shape stays stopped; Rewind replays it.
  double x, y;
  EXPECT_EQ(e.Vertex(&x, &y), PathCmdStop);
  EXPECT_EQ(Drain(e).v.size(), 14u);
}

TEST(GeometryShapes, ClockwiseEllipseStartsAtTheSamePointAndRunsTheOtherWay) {
  Ellipse ccw(0, 0, 8, 3, 0, false);
  Ellipse cw(0, 0, 8, 3, 0, true);
  const Capture a = Drain(ccw);
  const Capture b = Drain(cw);
  ASSERT_EQ(a.v.size(), b.v.size());
  EXPECT_EQ(a.v[0].x, 8);
  EXPECT_EQ(b.v[0].x, 8);
  EXPECT_NEAR(b.v[0].y, 0, 1e-15);  // at 2π
  // Mirror images: step k of one is step k of the other with y negated.
  for (std::size_t k = 1; k + 1 < a.v.size(); ++k) {
    EXPECT_NEAR(a.v[k].x, b.v[k].x, 1e-12);
    EXPECT_NEAR(a.v[k].y, -b.v[k].y, 1e-12);
  }
  EXPECT_GT(a.v[1].y, 0);  // angle increasing: y grows first
  EXPECT_EQ(b.v.back().cmd, kShapeEnd);
}

TEST(GeometryShapes, EllipseExplicitStepsAndScale) {
  Ellipse e(0, 0, 4, 4, 5);
  EXPECT_EQ(Drain(e).points(), 5u);
  e.SetApproximationScale(8);
  EXPECT_EQ(e.NumSteps(), 5u);  // an explicit count stays
  Ellipse a(0, 0, 4, 4);
  a.SetApproximationScale(8);
  EXPECT_EQ(a.NumSteps(), RoundSteps(2 * Pi / RoundStepAngle(4, 8)));
  EXPECT_EQ(a.NumSteps(), 36u);  // as radius 32 at scale 1
  Ellipse zero(3, 3, 0, 0);
  const Capture z = Drain(zero);
  ASSERT_EQ(z.points(), 2u);  // da = π: two coincident points
  EXPECT_EQ(z.v[1].x, 3);
}

TEST(GeometryShapes, RoundedRectRadiusShrinksToFit) {
  RoundedRect rr(0, 0, 10, 40, 8);
  rr.NormalizeRadius();
  const Capture c = Drain(rr);
  ASSERT_TRUE(c.stopped);
  EXPECT_EQ(c.v.front().cmd, PathCmdMoveTo);
  EXPECT_EQ(c.v.front().x, 0);
  EXPECT_NEAR(c.v.front().y, 5, 1e-14);
  for (std::size_t i = 1; i + 1 < c.v.size(); ++i) EXPECT_EQ(c.v[i].cmd, PathCmdLineTo);
  EXPECT_EQ(CornerPointCounts(c, 0, 0, 10, 40, 5), std::vector<int>(4, 5));
  // The top corners meet in the middle of the top edge.
  bool touches = false;
  for (const auto& e : c.v) touches |= std::fabs(e.x - 5) < 1e-12 && std::fabs(e.y) < 1e-12;
  EXPECT_TRUE(touches);
}

TEST(GeometryShapes, RoundedRectOrdersItsCorners) {
  RoundedRect a(10, 40, 0, 0, 2);
  RoundedRect b(0, 0, 10, 40, 2);
  const Capture ca = Drain(a);
  const Capture cb = Drain(b);
  ASSERT_EQ(ca.v.size(), cb.v.size());
  for (std::size_t i = 0; i < ca.v.size(); ++i) {
    EXPECT_EQ(ca.v[i].x, cb.v[i].x);
    EXPECT_EQ(ca.v[i].y, cb.v[i].y);
  }
}

TEST(GeometryShapes, UnequalRadiiAreMeasuredAgainstTheirOwnSide) {
  // Horizontal radii 10 on a 12-wide rectangle: they must shrink to 6 so the
  // two top corners do not overlap.
  RoundedRect rr(0, 0, 12, 100, 0);
  rr.SetRadius(10, 1);
  rr.NormalizeRadius();
  const Capture c = Drain(rr);
  double maxTopX = -1;
  double minTopX = 100;
  for (const auto& e : c.v) {
    if (!IsVertex(e.cmd) || e.y > 0.6 + 1e-9) continue;
    if (e.x <= 6 + 1e-9) maxTopX = std::max(maxTopX, e.x);
    if (e.x >= 6 - 1e-9) minTopX = std::min(minTopX, e.x);
  }
  EXPECT_NEAR(c.v.front().y, 0.6, 1e-12);  // ry scaled by the same 0.6
  for (const auto& e : c.v) {
    ASSERT_GE(e.x, -1e-9);
    ASSERT_LE(e.x, 12 + 1e-9);
  }
  // Corner 1 ends where corner 2 starts.
  EXPECT_NEAR(maxTopX, 6, 1e-9);
  EXPECT_NEAR(minTopX, 6, 1e-9);
}

// A negative radius made the scale factor negative and huge: corner radii of
// 5e29 on a rectangle 27.5 wide, tens of thousands of points per corner.
TEST(GeometryShapes, NormalizingNegativeRadiiDoesNotBlowThemUp) {
  RoundedRect plain(-27.5, 0, 0, -1e30, -8);
  RoundedRect normalized(-27.5, 0, 0, -1e30, -8);
  normalized.NormalizeRadius();
  const Capture a = Drain(plain);
  const Capture b = Drain(normalized);
  ASSERT_EQ(a.v.size(), b.v.size());
  for (std::size_t i = 0; i < a.v.size(); ++i) EXPECT_EQ(a.v[i].x, b.v[i].x);

  // A rectangle of zero width still takes every radius to zero.
  RoundedRect flat(5, 0, 5, 40, 3);
  flat.NormalizeRadius();
  for (const auto& e : Drain(flat).v) {
    if (IsVertex(e.cmd)) {
      EXPECT_EQ(e.x, 5);
    }
  }
}

TEST(GeometryShapes, ArcQuarterAndDirection) {
  Arc arc(0, 0, 4, 4, 0, Pi / 2);
  const Capture c = Drain(arc);
  ASSERT_TRUE(c.stopped);
  ASSERT_EQ(c.v.size(), 4u);
  const double da = RoundStepAngle(4, 1);
  EXPECT_EQ(c.v[0].cmd, PathCmdMoveTo);
  EXPECT_EQ(c.v[0].x, 4);
  EXPECT_NEAR(c.v[1].x, 4 * std::cos(da), 1e-12);
  EXPECT_NEAR(c.v[2].y, 4 * std::sin(2 * da), 1e-12);
  EXPECT_EQ(c.v[3].cmd, PathCmdLineTo);
  EXPECT_EQ(c.v[3].x, 4 * std::cos(Pi / 2));
  EXPECT_EQ(c.v[3].y, 4);

  // Clockwise from π/2 down to 0: the same points in reverse.
  Arc back(0, 0, 4, 4, Pi / 2, 0, false);
  const Capture b = Drain(back);
  ASSERT_EQ(b.v.size(), 4u);
  EXPECT_EQ(b.v[0].y, 4);
  EXPECT_NEAR(b.v[1].x, 4 * std::sin(da), 1e-12);
  EXPECT_EQ(b.v[3].x, 4);

  // Counter-clockwise from 3π/2 to 0 means up to 2π: another quarter.
  Arc wrap(0, 0, 4, 4, 1.5 * Pi, 0);
  EXPECT_EQ(Drain(wrap).points(), 4u);

  Arc none;
  EXPECT_FALSE(Drain(none).v.size());
}

}  // namespace
