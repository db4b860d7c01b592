// Miter joins and what they fall back to past the limit.
#include <cmath>

#include "quill/stroke/line_intersection.h"
#include "quill/stroke/math_stroke.h"

namespace quill {
namespace {

// (b − a) × (p − b), sign only matters.
double Cross(double ax, double ay, double bx, double by, double px, double py) {
  return (by - ay) * (px - bx) - (bx - ax) * (py - by);
}

}  // namespace

void MathStroke::CalcMiter(PodBVectorConsumer& vc, const VertexDist& v0, const VertexDist& v1,
                           const VertexDist& v2, double dx1, double dy1, double dx2, double dy2,
                           LineJoin join, double limit, double dbevel) const {
  double xi = v1.X;
  double yi = v1.Y;
  double di = 1;
  const double lim = widthAbs_ * limit;
  bool exceeded = true;
  bool intersected = false;

  if (CalcIntersection(v0.X + dx1, v0.Y - dy1, v1.X + dx1, v1.Y - dy1, v1.X + dx2, v1.Y - dy2,
                       v2.X + dx2, v2.Y - dy2, &xi, &yi)) {
    intersected = true;
    const double ex = xi - v1.X;
    const double ey = yi - v1.Y;
    di = std::sqrt(ex * ex + ey * ey);
    if (di <= lim) {
      vc.Add(xi, yi);
      exceeded = false;
    }
  } else {
    // Parallel offset lines: either the path runs straight on, or it turns
    // right back on itself.
    const double px = v1.X + dx1;
    const double py = v1.Y - dy1;
    if ((Cross(v0.X, v0.Y, v1.X, v1.Y, px, py) < 0) ==
        (Cross(v1.X, v1.Y, v2.X, v2.Y, px, py) < 0)) {
      vc.Add(px, py);
      exceeded = false;
    }
  }
  if (!exceeded) return;

  switch (join) {
    case MiterJoinRevert:
      vc.Add(v1.X + dx1, v1.Y - dy1);
      vc.Add(v1.X + dx2, v1.Y - dy2);
      break;
    case MiterJoinRound:
      CalcArc(vc, v1.X, v1.Y, dx1, -dy1, dx2, -dy2);
      break;
    default:
      if (intersected) {
        // Cut square to the bisector at exactly lim from the vertex.
        const double x1 = v1.X + dx1;
        const double y1 = v1.Y - dy1;
        const double x2 = v1.X + dx2;
        const double y2 = v1.Y - dy2;
        const double k = (lim - dbevel) / (di - dbevel);
        vc.Add(x1 + (xi - x1) * k, y1 + (yi - y1) * k);
        vc.Add(x2 + (xi - x2) * k, y2 + (yi - y2) * k);
      } else {
        const double m = limit * widthSign_;
        vc.Add(v1.X + dx1 + dy1 * m, v1.Y - dy1 + dx1 * m);
        vc.Add(v1.X + dx2 - dy2 * m, v1.Y - dy2 - dx2 * m);
      }
      break;
  }
}

}  // namespace quill
