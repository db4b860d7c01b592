// Outer joins (miter, miter-revert, miter-round, round, bevel) and the choice
// between outer and inner join.
#include <cmath>

#include "quill/stroke/line_intersection.h"
#include "quill/stroke/math_stroke.h"

namespace quill {

// Replaces the content of vc with a single join, while AddJoin appends and takes offsets already
// worked out. Both lengths are divisors and must not be zero.
void MathStroke::CalcJoin(PodBVectorConsumer& vc, const VertexDist& v0, const VertexDist& v1,
                          const VertexDist& v2, double len1, double len2) const {
  const double dx1 = width_ * (v1.Y - v0.Y) / len1;
  const double dy1 = width_ * (v1.X - v0.X) / len1;
  const double dx2 = width_ * (v2.Y - v1.Y) / len2;
  const double dy2 = width_ * (v2.X - v1.X) / len2;
  vc.RemoveAll();
  AddJoin(vc, v0, v1, v2, len1, len2, dx1, dy1, dx2, dy2);
}

void MathStroke::AddJoin(PodBVectorConsumer& vc, const VertexDist& v0, const VertexDist& v1,
                         const VertexDist& v2, double len1, double len2, double dx1, double dy1,
                         double dx2, double dy2) const {
  // The sign of cp gives the turn's direction; when it matches the sign of width_, the path turns
  // towards the offset side and the join is an inner one. A cp of 0, straight on or straight back,
  // is handled as an outer join.
  const double cp = (v1.Y - v0.Y) * (v2.X - v1.X) - (v2.Y - v1.Y) * (v1.X - v0.X);
  if (cp != 0 && (cp > 0) == (width_ > 0)) {
    // The flattened curve's inner side, without a call.
    if (innerJoin_ == InnerMiter &&
        innerMiterWithin(vc, v0, v1, v2, len1, len2, dx1, dy1, dx2, dy2)) {
      return;
    }
    CalcInnerJoin(vc, v0, v1, v2, len1, len2, dx1, dy1, dx2, dy2);
    return;
  }

  const double mx = (dx1 + dx2) / 2;
  const double my = (dy1 + dy2) / 2;
  // Squared distance from the vertex to the middle of the bevel. A right-angle turn at half-width
  // 2 gives offsets (0, 2) and (2, 0), so mx and my are 1 and bevel2 is 2.
  const double bevel2 = mx * mx + my * my;

  // CollinearFrom may be NaN; its comparison is then false and the square root test decides alone.
  if (lineJoin_ == RoundJoin || lineJoin_ == BevelJoin) {
    // Nearly collinear segments: an arc or bevel would be invisible, and the
    // offset lines' intersection is one point.
    if (bevel2 >= shortcuts().CollinearFrom ||
        approxScale_ * (widthAbs_ - std::sqrt(bevel2)) < widthEps_) {
      double x = 0;
      double y = 0;
      if (CalcIntersection(v0.X + dx1, v0.Y - dy1, v1.X + dx1, v1.Y - dy1, v1.X + dx2, v1.Y - dy2,
                           v2.X + dx2, v2.Y - dy2, &x, &y)) {
        vc.Add(x, y);
      } else {
        vc.Add(v1.X + dx1, v1.Y - dy1);
      }
      return;
    }
  }

  const double dbevel = std::sqrt(bevel2);
  switch (lineJoin_) {
    case MiterJoin:
    case MiterJoinRevert:
    case MiterJoinRound:
      CalcMiter(vc, v0, v1, v2, dx1, dy1, dx2, dy2, lineJoin_, miterLimit_, dbevel);
      break;
    case RoundJoin:
      // The offset points are v1 + (dx, -dy), and CalcArc adds what it is given, so the y parts
      // are negated here.
      CalcArc(vc, v1.X, v1.Y, dx1, -dy1, dx2, -dy2);
      break;
    default:
      vc.Add(v1.X + dx1, v1.Y - dy1);
      vc.Add(v1.X + dx2, v1.Y - dy2);
      break;
  }
}

}  // namespace quill
