// Inner joins: bevel, miter, jag and round, on the side where the offset
// lines overlap.
#include "quill/stroke/math_stroke.h"

namespace quill {

void MathStroke::CalcInnerJoin(PodBVectorConsumer& vc, const VertexDist& v0, const VertexDist& v1,
                               const VertexDist& v2, double len1, double len2, double dx1,
                               double dy1, double dx2, double dy2) const {
  bool miter = true;
  if (innerJoin_ == InnerJag || innerJoin_ == InnerRound) {
    const double c = (dx1 - dx2) * (dx1 - dx2) + (dy1 - dy2) * (dy1 - dy2);
    miter = c < len1 * len1 && c < len2 * len2;
  } else if (innerJoin_ != InnerMiter) {
    vc.Add(v1.X + dx1, v1.Y - dy1);
    vc.Add(v1.X + dx2, v1.Y - dy2);
    return;
  }
  if (miter) {
    if (innerMiterWithin(vc, v0, v1, v2, len1, len2, dx1, dy1, dx2, dy2)) return;
    double limit = (len1 < len2 ? len1 : len2) / widthAbs_;
    if (limit < innerMiterLimit_) limit = innerMiterLimit_;
    CalcMiter(vc, v0, v1, v2, dx1, dy1, dx2, dy2, MiterJoinRevert, limit, 0);
    return;
  }
  // Segments shorter than the overlap: a miter would reach past them.
  vc.Add(v1.X + dx1, v1.Y - dy1);
  vc.Add(v1.X, v1.Y);
  if (innerJoin_ == InnerRound) {
    CalcArc(vc, v1.X, v1.Y, dx2, -dy2, dx1, -dy1);
    vc.Add(v1.X, v1.Y);
  }
  vc.Add(v1.X + dx2, v1.Y - dy2);
}

}  // namespace quill
