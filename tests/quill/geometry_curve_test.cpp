/*
 * Checks curve flattening against the curve formulas themselves. Quad and Cubic compute exact
 * points, Drain collects the vertices a generator puts out, and Deviation measures how far the
 * curve strays from the resulting polyline. The first tests read a stored path through ConvCurve;
 * the rest drive the subdividing and incremental generators directly, where settings are made
 * before Init and the walk comes last. Besides accuracy they check vertex counts, exact end points
 * and that a walk can be repeated.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry_capture.h"
#include "quill/geometry/conv_curve.h"
#include "quill/geometry/curve3.h"
#include "quill/geometry/curve4.h"
#include "quill/geometry/path_adapter.h"
#include "quill/geometry/path_base.h"

namespace {

using namespace quill;
using quilltest::Capture;
using quilltest::Drain;

struct P {
  double x, y;
};

P Quad(const P (&c)[3], double t) {
  const double u = 1 - t;
  return {u * u * c[0].x + 2 * u * t * c[1].x + t * t * c[2].x,
          u * u * c[0].y + 2 * u * t * c[1].y + t * t * c[2].y};
}

P Cubic(const P (&c)[4], double t) {
  const double u = 1 - t;
  return {
      u * u * u * c[0].x + 3 * u * u * t * c[1].x + 3 * u * t * t * c[2].x + t * t * t * c[3].x,
      u * u * u * c[0].y + 3 * u * u * t * c[1].y + 3 * u * t * t * c[2].y + t * t * t * c[3].y};
}

// Projects p onto the line through a and b and clamps the foot to the segment. For p = (13, 4) and
// the segment from (0, 0) to (10, 0), t is 1.3, clamped to 1, and the distance is hypot(3, 4) = 5.
// When a and b coincide, t stays 0 and the distance to a results, without a division by zero.
double SegmentDistance(P p, P a, P b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double k = dx * dx + dy * dy;
  double t = k > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / k : 0;
  t = std::fmin(1, std::fmax(0, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Largest distance from the true curve (sampled densely) to the polyline.
template <class F>
double Deviation(const Capture& c, F curve) {
  // Measures from the curve to the polyline only, so an extra spike in the polyline would go
  // unnoticed. With fewer than two vertices there is no segment, the result is infinite and any
  // upper limit fails.
  double worst = 0;
  for (int i = 0; i <= 2000; ++i) {
    const P p = curve(i / 2000.0);
    double best = INFINITY;
    for (std::size_t k = 1; k < c.v.size(); ++k) {
      best =
          std::fmin(best, SegmentDistance(p, {c.v[k - 1].x, c.v[k - 1].y}, {c.v[k].x, c.v[k].y}));
    }
    worst = std::fmax(worst, best);
  }
  return worst;
}

TEST(GeometryConvCurve, LinePathsPassThroughUnchanged) {
  PathBase path;
  VertexStlStorage& s = path.Vertices();
  s.AddVertex(PathCmdLineTo, 1, 2);  // no implicit move-to in front
  s.AddVertex(PathCmdMoveTo, 3, 4);
  s.AddVertex(PathCmdLineTo, 5, 6);
  s.AddVertex(PathCmdCurveN, 7, 8);
  s.AddVertex(PathCmdCatrom, 9, 10);
  s.AddVertex(PathCmdUbspline, 11, 12);
  s.AddVertex(PathCmdEndPoly | PathFlagsClose, 0, 0);
  s.AddVertex(PathCmdEndPoly | PathFlagsCW, 0, 0);
  s.AddVertex(PathCmdLineTo, 13, 14);
  PathStorageStlVertexSourceAdapter src(&path);
  ConvCurve<PathStorageStlVertexSourceAdapter> curve(&src);
  // Both drains pull from the same source, so the plain walk must be complete before the converter
  // rewinds it.
  const Capture in = Drain(src);
  const Capture out = Drain(curve);
  ASSERT_TRUE(out.stopped);
  ASSERT_EQ(out.v.size(), in.v.size());
  for (std::size_t i = 0; i < in.v.size(); ++i) {
    EXPECT_EQ(out.v[i].cmd, in.v[i].cmd) << i;
    EXPECT_EQ(out.v[i].x, in.v[i].x) << i;
    EXPECT_EQ(out.v[i].y, in.v[i].y) << i;
  }
}

TEST(GeometryConvCurve, CurvesBecomeLinesFromTheLastPoint) {
  const P q[3] = {{10, 10}, {60, 110}, {110, 10}};
  const P c[4] = {{110, 10}, {150, -80}, {200, 100}, {240, 10}};
  for (CurveApproximationMethod method : {CurveDiv, CurveInc}) {
    SCOPED_TRACE(method);
    PathBase path;
    path.MoveTo(q[0].x, q[0].y);
    path.Vertices().AddVertex(PathCmdCurve3, q[1].x, q[1].y);
    // The vertex after a curve command is taken as its end point although it is stored as a
    // line-to. In the same way a Curve4 vertex takes the next two as its second control point and
    // its end.
    path.Vertices().AddVertex(PathCmdLineTo, q[2].x, q[2].y);
    path.Vertices().AddVertex(PathCmdCurve4, c[1].x, c[1].y);
    path.Vertices().AddVertex(PathCmdCurve4, c[2].x, c[2].y);
    path.Vertices().AddVertex(PathCmdLineTo, c[3].x, c[3].y);
    path.LineTo(300, 10);
    PathStorageStlVertexSourceAdapter src(&path);
    ConvCurve<PathStorageStlVertexSourceAdapter> conv(&src);
    conv.SetApproximationMethod(method);
    const Capture out = Drain(conv);
    ASSERT_TRUE(out.stopped);
    ASSERT_GT(out.v.size(), 10u);
    EXPECT_EQ(out.v[0].cmd, PathCmdMoveTo);
    for (std::size_t i = 1; i < out.v.size(); ++i) EXPECT_EQ(out.v[i].cmd, PathCmdLineTo) << i;
    // Finds where the quadratic ends and the cubic begins by exact comparison, so the flattened
    // curve has to contain the given end point (110, 10) unrounded.
    std::size_t joint = 0;
    while (joint < out.v.size() && !(out.v[joint].x == q[2].x && out.v[joint].y == q[2].y)) ++joint;
    ASSERT_LT(joint, out.v.size());
    ASSERT_EQ(out.v[out.v.size() - 2].x, c[3].x);
    EXPECT_EQ(out.v.back().x, 300);
    Capture first;
    Capture second;
    // The joint belongs to both pieces. The second leaves out the last vertex, which comes from
    // the closing line to (300, 10) and not from the cubic.
    first.v.assign(out.v.begin(), out.v.begin() + joint + 1);
    second.v.assign(out.v.begin() + joint, out.v.end() - 1);
    // The incremental method picks its step count from the length of the control polygon, not from
    // the flatness reached, so it is allowed a larger error.
    const double tol = method == CurveDiv ? 0.5 : 2.0;
    EXPECT_LT(Deviation(first, [&](double t) { return Quad(q, t); }), tol);
    EXPECT_LT(Deviation(second, [&](double t) { return Cubic(c, t); }), tol);
    // Drawing does not consume the path: a second pass is identical.
    const Capture again = Drain(conv);
    ASSERT_EQ(again.v.size(), out.v.size());
    for (std::size_t i = 0; i < out.v.size(); ++i) EXPECT_EQ(again.v[i].x, out.v[i].x);
  }
}

TEST(GeometryCurveDiv, ControlPointOnTheChordGivesOnlyTheEnds) {
  Curve3Div q;
  // (4, 2) lies on the line from (0, 0) to (10, 5), since 4 * 5 = 2 * 10, and between its ends.
  q.Init(0, 0, 4, 2, 10, 5);
  const Capture c = Drain(q);
  ASSERT_EQ(c.v.size(), 2u);
  EXPECT_EQ(c.v[0].cmd, PathCmdMoveTo);
  EXPECT_EQ(c.v[1].x, 10);

  Curve4Div k;
  k.Init(0, 0, 3, 0, 7, 0, 10, 0);
  EXPECT_EQ(Drain(k).v.size(), 2u);
  // Zero length: the subdivision adds a control point, which coincides.
  k.Init(5, 5, 5, 5, 5, 5, 5, 5);
  for (const auto& e : Drain(k).v) EXPECT_TRUE(e.x == 5 && e.y == 5);
}

TEST(GeometryCurveDiv, ScaleTightensTheTolerance) {
  const P q[3] = {{0, 0}, {100, 200}, {200, 0}};
  Curve3Div coarse;
  coarse.Init(0, 0, 100, 200, 200, 0);
  Curve3Div fine;
  fine.SetApproximationScale(8);
  fine.Init(0, 0, 100, 200, 200, 0);
  const Capture a = Drain(coarse);
  const Capture b = Drain(fine);
  // A scale of 8 divides the allowed error by 8, from 0.5 to 0.0625, and must cost more than twice
  // the vertices.
  EXPECT_GT(b.v.size(), 2 * a.v.size());
  EXPECT_LT(Deviation(a, [&](double t) { return Quad(q, t); }), 0.5);
  EXPECT_LT(Deviation(b, [&](double t) { return Quad(q, t); }), 0.5 / 8);
}

// The case split measured the wrong control point when only one of them lay
// off the chord, and took a visibly bent curve for flat.
TEST(GeometryCurveDiv, CubicWithOneControlPointOffTheChordIsSubdivided) {
  const P onlySecond[4] = {{0, 0}, {30, 100}, {60, 0}, {100, 0}};
  const P onlyThird[4] = {{0, 0}, {40, 0}, {70, 100}, {100, 0}};
  for (const auto* c : {&onlySecond, &onlyThird}) {
    Curve4Div k;
    k.Init((*c)[0].x, (*c)[0].y, (*c)[1].x, (*c)[1].y, (*c)[2].x, (*c)[2].y, (*c)[3].x, (*c)[3].y);
    const Capture cap = Drain(k);
    EXPECT_GT(cap.v.size(), 8u);
    EXPECT_LT(Deviation(cap, [&](double t) { return Cubic(*c, t); }), 0.5);
  }
}

TEST(GeometryCurveDiv, AngleToleranceOnlyAddsPoints) {
  Curve4Div plain;
  plain.Init(0, 0, 20, 80, 80, -60, 100, 0);
  Curve4Div angled;
  angled.SetAngleTolerance(0.05);
  angled.SetCuspLimit(0.5);
  angled.Init(0, 0, 20, 80, 80, -60, 100, 0);
  EXPECT_GE(angled.NumPoints(), plain.NumPoints());
  const P c[4] = {{0, 0}, {20, 80}, {80, -60}, {100, 0}};
  EXPECT_LT(Deviation(Drain(angled), [&](double t) { return Cubic(c, t); }), 0.5);
}

TEST(GeometryCurveInc, StepCountAndForwardDifferences) {
  struct Case {
    double scale;
    int steps;
  };
  // Control polygon of length 200 (two legs of 100).
  for (const Case& k :
       {Case{1, 50}, Case{2, 100}, Case{0.01, 4}, Case{-1, 4}, Case{0.078, 4}, Case{0.09, 5}}) {
    SCOPED_TRACE(k.scale);
    Curve3Inc q;
    q.SetApproximationScale(k.scale);
    q.Init(0, 0, 60, 80, 120, 0);
    EXPECT_EQ(q.NumSteps(), k.steps);
    const Capture c = Drain(q);
    ASSERT_EQ(c.v.size(), static_cast<std::size_t>(k.steps) + 1);
    EXPECT_EQ(c.v.front().cmd, PathCmdMoveTo);
    // Compared exactly, unlike the points between: repeated addition gathers rounding error, and
    // the last vertex must not show it.
    EXPECT_EQ(c.v.back().x, 120);
    const P ctl[3] = {{0, 0}, {60, 80}, {120, 0}};
    for (int i = 0; i <= k.steps; ++i) {
      const P want = Quad(ctl, static_cast<double>(i) / k.steps);
      EXPECT_NEAR(c.v[i].x, want.x, 1e-9);
      EXPECT_NEAR(c.v[i].y, want.y, 1e-9);
    }
  }
  Curve4Inc k;
  k.Init(0, 0, 30, 40, 90, -40, 120, 0);  // legs 50, 100, 50
  EXPECT_EQ(k.NumSteps(), 50);
  const Capture c = Drain(k);
  const P ctl[4] = {{0, 0}, {30, 40}, {90, -40}, {120, 0}};
  for (int i = 0; i <= 50; ++i) {
    const P want = Cubic(ctl, i / 50.0);
    EXPECT_NEAR(c.v[i].x, want.x, 1e-9);
    EXPECT_NEAR(c.v[i].y, want.y, 1e-9);
  }
  k.Reset();
  EXPECT_TRUE(Drain(k).v.empty());
}

}  // namespace
