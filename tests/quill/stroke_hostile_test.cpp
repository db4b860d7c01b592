// The stroker must stop, with a bounded outline, on hostile widths, scales
// and coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "geometry_capture.h"
#include "quill/geometry/conv_transform.h"
#include "quill/geometry/round_steps.h"
#include "quill/stroke/math_stroke.h"
#include "stroke_fixture.h"

namespace {

using namespace quill;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Largest cap or join: an inner round join has P1, V1, an arc, V1, P2.
constexpr std::size_t kMaxPiece = MaxRoundSteps + 6;

TEST(StrokeHostile, CapsAndJoinsStayBounded) {
  const double widths[] = {0, -2, kNaN, kInf, 1e30, -1e30};
  const double scales[] = {1, 0, -1, kNaN, kInf};
  // The stored distances stay zero because CalcCap and CalcJoin are handed the lengths as
  // arguments. The three corners are a right angle, a near reversal and one with non-finite
  // coordinates.
  const VertexDist turn[3] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
  const VertexDist back[3] = {{0, 0, 0}, {10, 0, 0}, {0, 0.1, 0}};
  const VertexDist nan[3] = {{0, 0, 0}, {kNaN, 0, 0}, {10, kInf, 0}};
  PodBVector<PointD> points;
  PodBVectorConsumer vc(&points);
  for (double w : widths) {
    for (double s : scales) {
      SCOPED_TRACE(testing::Message() << "width " << w << " scale " << s);
      MathStroke ms;
      ms.SetWidth(w);
      ms.SetApproxScale(s);
      for (LineCap cap : {ButtCap, SquareCap, RoundCap}) {
        ms.SetLineCap(cap);
        ms.CalcCap(vc, turn[0], turn[1], 10);
        // The count is read after each call on the same list, so the bound holds for a single
        // piece only because each piece starts by emptying the list.
        EXPECT_LE(static_cast<std::size_t>(points.Size()), kMaxPiece);
        ms.CalcCap(vc, nan[0], nan[1], kNaN);
        EXPECT_LE(static_cast<std::size_t>(points.Size()), kMaxPiece);
      }
      for (const VertexDist* v : {turn, back, nan}) {
        // For the non-finite corner l1 is NaN, while l2 is infinite: hypot returns infinity when
        // one argument is infinite, even if the other is NaN.
        const double l1 = std::hypot(v[1].X - v[0].X, v[1].Y - v[0].Y);
        const double l2 = std::hypot(v[2].X - v[1].X, v[2].Y - v[1].Y);
        for (LineJoin join : {MiterJoin, MiterJoinRevert, RoundJoin, BevelJoin, MiterJoinRound}) {
          for (InnerJoin inner : {InnerBevel, InnerMiter, InnerJag, InnerRound}) {
            ms.SetLineJoin(join);
            ms.SetInnerJoin(inner);
            ms.CalcJoin(vc, v[0], v[1], v[2], l1, l2);
            EXPECT_LE(static_cast<std::size_t>(points.Size()), kMaxPiece);
            // The same corner walked backwards turns to the other side, so each setting meets it
            // both as an outer and as an inner join. The lengths swap along with the points.
            ms.CalcJoin(vc, v[2], v[1], v[0], l2, l1);
            EXPECT_LE(static_cast<std::size_t>(points.Size()), kMaxPiece);
          }
        }
      }
    }
  }
}

TEST(StrokeHostile, HostilePathsThroughTheWholeChain) {
  using Pts = std::vector<std::pair<double, double>>;
  struct Case {
    const char* name;
    Pts points;
    bool close;
  };
  const Case cases[] = {
      {"empty", {}, true},
      {"NaN point", {{0, 0}, {kNaN, 5}, {10, 10}}, false},
      {"all NaN, closed", {{kNaN, kNaN}, {kNaN, 1}, {1, kNaN}}, true},
      {"infinite", {{0, 0}, {kInf, 0}, {-kInf, kInf}}, false},
      {"huge", {{-1e30, 0}, {1e30, 1}, {0, 1e30}}, true},
      {"overflowing distances", {{-1e300, -1e300}, {1e300, 1e300}, {1e300, -1e300}}, false},
      {"huge next to tiny", {{0, 0}, {1e-300, 0}, {1e30, 1e-300}, {1e30, 1e30}}, false},
      {"denormals", {{0, 0}, {5e-324, 0}, {1e-323, 5e-324}}, true},
  };
  // The negative, zero and NaN widths go through the whole chain here, not only through the stroke
  // math.
  const double widths[] = {2, 0, -2, kNaN, 1e30};
  for (const Case& k : cases) {
    for (double w : widths) {
      for (auto [cap, join] : {std::pair{RoundCap, RoundJoin}, std::pair{ButtCap, MiterJoin},
                               std::pair{SquareCap, MiterJoinRound}}) {
        SCOPED_TRACE(testing::Message() << k.name << ", width " << w << ", " << cap << join);
        quilltest::StrokeRig rig(w, cap, join);
        for (std::size_t i = 0; i < k.points.size(); ++i) {
          if (i == 0) {
            rig.path.MoveTo(k.points[i].first, k.points[i].second);
          } else {
            rig.path.LineTo(k.points[i].first, k.points[i].second);
          }
        }
        if (k.close) rig.path.ClosePolygon();
        // Doubles the coordinates and shifts them by one, so the transform stage has to pass on
        // huge and non-finite values as well.
        const TransAffine t{2, 0, 0, 2, 1, 1};
        ConvTransform<decltype(rig.stroke)> out(&rig.stroke, &t);
        // At most one join for each point on each of the two sides, two caps, and two end
        // commands. Three points give (2 * 3 + 2) = 8 pieces of kMaxPiece, plus 2; an empty path
        // still gets the room of two pieces.
        const std::size_t bound = (2 * k.points.size() + 2) * kMaxPiece + 2;
        bool stopped = false;
        // The limit lies 16 above the bound, so a slightly oversized outline is reported with its
        // real count, while an endless one still ends the loop.
        const std::size_t n = quilltest::CountUntilStop(out, bound + 16, &stopped);
        EXPECT_TRUE(stopped);
        EXPECT_LE(n, bound);
      }
    }
  }
}

TEST(StrokeHostile, OnlyEndsOfContour) {
  quilltest::StrokeRig rig(2, RoundCap, RoundJoin);
  // Written straight into the vertex storage to get end commands with no vertex before them:
  // closing, plain, and with a direction flag. None of them may start a contour or keep the
  // converter from stopping.
  rig.path.Vertices().AddVertex(PathCmdEndPoly | PathFlagsClose, 0, 0);
  rig.path.Vertices().AddVertex(PathCmdEndPoly, 0, 0);
  rig.path.Vertices().AddVertex(PathCmdEndPoly | PathFlagsCW, 0, 0);
  const quilltest::Capture c = quilltest::Drain(rig.stroke);
  EXPECT_TRUE(c.stopped);
  EXPECT_TRUE(c.v.empty());
}

}  // namespace
