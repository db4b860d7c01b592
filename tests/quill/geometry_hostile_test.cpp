// Every stage must stop, with a bounded number of vertices, whatever the
// editor feeds it: NaN, infinite or huge coordinates, radii and scales.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry_capture.h"
#include "quill/geometry/arc.h"
#include "quill/geometry/conv_curve.h"
#include "quill/geometry/conv_transform.h"
#include "quill/geometry/ellipse.h"
#include "quill/geometry/path_adapter.h"
#include "quill/geometry/path_base.h"
#include "quill/geometry/round_steps.h"
#include "quill/geometry/rounded_rect.h"

namespace {

using namespace quill;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
// NaN fails every ordered comparison, so a clamp built on a plain less-than can let it through.
// 1e30 survives squaring, but 1e300 squared overflows to infinity. 5e-324 is the smallest positive
// double, and halving it gives zero.
constexpr double kHostile[] = {kNaN, kInf, -kInf, 1e30, -1e30, 1e300, -1e300, 0, -5, 5e-324};
constexpr double kScales[] = {1, 0, -1, kNaN, kInf, 1e-300, 1e300};

// Counts vertices up to a ceiling above the bound, so that a runaway stage
// fails instead of hanging.
template <class S>
std::size_t Count(S& s, std::size_t bound) {
  bool stopped = false;
  const std::size_t n = quilltest::CountUntilStop(s, bound + 16, &stopped);
  EXPECT_TRUE(stopped);
  EXPECT_LE(n, bound);
  return n;
}

TEST(GeometryHostile, EllipseRadiiAndScales) {
  for (double r : kHostile) {
    for (double s : kScales) {
      SCOPED_TRACE(testing::Message() << "r " << r << " scale " << s);
      Ellipse e(0, 0, r, 1);
      e.SetApproximationScale(s);
      Count(e, MaxRoundSteps + 1);
      // Ordinary radii with a hostile centre: the step count has to come from the radii and the
      // scale, not from coordinates that may be NaN.
      Ellipse centre(r, -r, 3, 3);
      centre.SetApproximationScale(s);
      Count(centre, MaxRoundSteps + 1);
    }
  }
  Ellipse huge(0, 0, 1e30, 1e30);
  EXPECT_EQ(huge.NumSteps(), MaxRoundSteps);
  Ellipse nan(0, 0, kNaN, kNaN);
  EXPECT_EQ(nan.NumSteps(), 2u);
  // 4000000000 fits a 32-bit unsigned but not a signed int; the cap has to hold for a caller's
  // explicit count too.
  Ellipse explicitSteps(0, 0, 1, 1, 4000000000u);
  EXPECT_EQ(explicitSteps.NumSteps(), MaxRoundSteps);
}

TEST(GeometryHostile, ArcAngles) {
  // At 1e17 neighbouring doubles are 16 apart, so adding 2π (about 6.28) rounds back to the same
  // number. A sweep normalised by adding turns in a loop would never end.
  const double angles[] = {0, 1, kNaN, kInf, -kInf, 1e30, -1e30, 1e17, 100};
  for (double radius : {4.0, kNaN, 1e30, 0.0}) {
    for (double a1 : angles) {
      for (double a2 : angles) {
        for (bool ccw : {true, false}) {
          SCOPED_TRACE(testing::Message() << radius << " " << a1 << " " << a2 << " " << ccw);
          Arc arc(0, 0, radius, radius, a1, a2, ccw);
          Count(arc, MaxRoundSteps + 2);
        }
      }
    }
  }
  // Angles far apart but finite are reduced to the same sweep.
  Arc near(0, 0, 10, 10, 0.5, 1.5);
  // The end angle lies a thousand turns below 1.5, yet the sweep is still 1 radian. At radius 10 a
  // step is about 0.315 radians, which makes some 3.18 steps, far enough from a whole number that
  // rounding in the reduction cannot change the point count.
  Arc far(0, 0, 10, 10, 0.5, 1.5 - 1000 * 2 * Pi);
  EXPECT_EQ(quilltest::Drain(near).points(), quilltest::Drain(far).points());
}

TEST(GeometryHostile, RoundedRect) {
  for (double corner : {0.0, kNaN, kInf, 1e30, -1e30}) {
    for (double r : {kNaN, kInf, -1.0, 0.0, 1e30, 3.0}) {
      for (double s : {1.0, 0.0, kNaN, kInf}) {
        SCOPED_TRACE(testing::Message() << corner << " " << r << " " << s);
        RoundedRect rr(corner, 0, 40, corner, r);
        rr.NormalizeRadius();
        rr.SetApproximationScale(s);
        // Four corners, each with the bound used for a single arc, plus one closing command.
        Count(rr, 4 * (MaxRoundSteps + 2) + 1);
      }
    }
  }
}

TEST(GeometryHostile, CurvesThroughTheConverter) {
  for (CurveApproximationMethod method : {CurveDiv, CurveInc}) {
    for (double v : kHostile) {
      for (double s : {1.0, 0.0, kNaN, kInf, 1e30}) {
        SCOPED_TRACE(testing::Message() << method << " " << v << " " << s);
        PathBase path;
        path.MoveTo(0, 0);
        // A control point carries the curve command and the curve's end point follows as a
        // line-to: one quadratic here, then a cubic with two control points.
        path.Vertices().AddVertex(PathCmdCurve3, v, 50);
        path.Vertices().AddVertex(PathCmdLineTo, 100, v);
        path.Vertices().AddVertex(PathCmdCurve4, 150, v);
        path.Vertices().AddVertex(PathCmdCurve4, v, -v);
        path.Vertices().AddVertex(PathCmdLineTo, 300, 0);
        path.Vertices().AddVertex(PathCmdCurve4, v * 0.5, v);  // a cubic cut short
        PathStorageStlVertexSourceAdapter src(&path);
        ConvCurve<PathStorageStlVertexSourceAdapter> conv(&src);
        conv.SetApproximationMethod(method);
        conv.SetApproximationScale(s);
        const std::size_t perCurve = method == CurveDiv ? MaxCurvePoints + 2 : MaxCurveIncSteps + 1;
        // One vertex for the opening move-to, then a full budget for each of three curves; the
        // cubic cut short is allowed as much as a complete one.
        Count(conv, 1 + 3 * perCurve);
      }
    }
  }
}

TEST(GeometryHostile, CurveBudgetsHold) {
  // A bend this size is nowhere near flat after 32 levels: without a bound on
  // the subdivision steps it would walk all 2^33 pieces.
  Curve4Div div;
  div.Init(0, 0, 1e30, 3e30, -2e30, 3e30, 1e30, 0);
  EXPECT_LE(div.NumPoints(), MaxCurvePoints + 2);
  Curve3Div quad;
  quad.Init(0, 0, 1e30, 1e30, 2e30, 0);
  EXPECT_LE(quad.NumPoints(), MaxCurvePoints + 2);
  Curve3Div nan;
  nan.Init(0, 0, kNaN, 5, 10, 0);
  EXPECT_EQ(nan.NumPoints(), 2);
  // A NaN tolerance would accept no piece as flat and spend the whole budget
  // on every curve; it counts as the coarsest scale instead.
  for (double s : {kNaN, 0.0}) {
    Curve4Div coarse;
    coarse.SetApproximationScale(s);
    coarse.Init(0, 0, 20, 80, 80, -60, 100, 0);
    EXPECT_EQ(coarse.NumPoints(), 3);
    Curve3Div quadCoarse;
    quadCoarse.SetApproximationScale(s);
    quadCoarse.Init(0, 0, 50, 80, 100, 0);
    EXPECT_EQ(quadCoarse.NumPoints(), 3);
  }

  Curve3Inc inc;
  inc.Init(0, 0, 1e30, 1e30, 2e30, 0);
  EXPECT_EQ(inc.NumSteps(), MaxCurveIncSteps);
  inc.Init(0, 0, kInf, 1, 2, 0);
  // An infinite control point gives 4 steps, as a NaN scale does below, while a merely huge curve
  // stops at the cap. The object is reused, so each Init has to recompute the count.
  EXPECT_EQ(inc.NumSteps(), 4);
  inc.SetApproximationScale(kNaN);
  inc.Init(0, 0, 1, 1, 2, 0);
  EXPECT_EQ(inc.NumSteps(), 4);
}

TEST(GeometryHostile, CurveBudgetsLeaveDrawableCurvesAlone) {
  // A cubic loop spanning the rasteriser's whole coordinate range (about
  // 8.4e6 pixels) is still approximated to half a pixel.
  const double s = 4e6;
  Curve4Div div;
  div.Init(-s, 0, s, 2 * s, s, -2 * s, -s, 0);
  // Staying under half the budget shows that flatness ended the subdivision, not the budget, so
  // the error measured below reflects the tolerance.
  ASSERT_LT(div.NumPoints(), MaxCurvePoints / 2);
  const quilltest::Capture c = quilltest::Drain(div);
  double worst = 0;
  for (int i = 0; i <= 400; ++i) {
    const double t = i / 400.0;
    const double u = 1 - t;
    const double px = u * u * u * -s + 3 * u * u * t * s + 3 * u * t * t * s + t * t * t * -s;
    const double py = 3 * u * u * t * 2 * s + 3 * u * t * t * -2 * s;
    // Starting at infinity makes an output with fewer than two vertices fail the final check,
    // since no segment would ever lower it.
    double best = INFINITY;
    for (std::size_t k = 1; k < c.v.size(); ++k) {
      const double ax = c.v[k - 1].x;
      const double ay = c.v[k - 1].y;
      const double dx = c.v[k].x - ax;
      const double dy = c.v[k].y - ay;
      const double q = dx * dx + dy * dy;
      // f is the sample's projection onto the segment, held to 0..1 so that the distance is to the
      // segment and not to its endless line. A repeated point gives q = 0; f = 0 then measures to
      // that point without dividing by zero.
      const double f =
          q > 0 ? std::fmin(1, std::fmax(0, ((px - ax) * dx + (py - ay) * dy) / q)) : 0;
      best = std::fmin(best, std::hypot(px - ax - f * dx, py - ay - f * dy));
    }
    worst = std::fmax(worst, best);
  }
  EXPECT_LT(worst, 0.5);
}

TEST(GeometryHostile, TransformPassesGarbageThrough) {
  PathBase path;
  path.MoveTo(1, 2);
  path.LineTo(kInf, 1e300);
  path.ClosePolygon();
  PathStorageStlVertexSourceAdapter src(&path);
  const TransAffine t{kNaN, 1e300, -1e300, kInf, 0, 0};
  ConvTransform<PathStorageStlVertexSourceAdapter> conv(&src, &t);
  const quilltest::Capture c = quilltest::Drain(conv);
  ASSERT_TRUE(c.stopped);
  // 72 is PathCmdEndPoly | PathFlagsClose. Coordinates are left unchecked because the transformed
  // vertices are NaN or infinite.
  EXPECT_EQ(c.commands(), (std::vector<PathCommand>{PathCmdMoveTo, PathCmdLineTo, 72u}));
}

}  // namespace
