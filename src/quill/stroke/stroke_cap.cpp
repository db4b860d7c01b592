// Butt, square and round caps.
#include <cmath>

#include "quill/geometry/round_steps.h"
#include "quill/stroke/math_stroke.h"

namespace quill {

void MathStroke::CalcCap(PodBVectorConsumer& vc, const VertexDist& v0, const VertexDist& v1,
                         double len) const {
  vc.RemoveAll();
  AddCap(vc, v0, v1, len);
}

// Draws the cap at v0 for a segment leading to v1, so the other end's cap needs the two vertices
// swapped. len is a divisor and must not be zero.
void MathStroke::AddCap(PodBVectorConsumer& vc, const VertexDist& v0, const VertexDist& v1,
                        double len) const {
  const double dx1 = width_ * (v1.Y - v0.Y) / len;
  const double dy1 = width_ * (v1.X - v0.X) / len;

  if (lineCap_ != RoundCap) {
    double dx2 = 0;
    double dy2 = 0;
    if (lineCap_ == SquareCap) {
      // The swapped components point along the segment, and widthSign_ cancels the sign of width_,
      // so the corners move away from v1 for either sign.
      dx2 = dy1 * widthSign_;
      dy2 = dx1 * widthSign_;
    }
    vc.Add(v0.X - dx1 - dx2, v0.Y + dy1 - dy2);
    vc.Add(v0.X + dx1 - dx2, v0.Y - dy1 - dy2);
    return;
  }

  const unsigned n = TruncSteps(Pi / RoundStep());
  const double step = Pi / (n + 1);
  vc.Add(v0.X - dx1, v0.Y + dy1);
  if (widthSign_ > 0) {
    double a = std::atan2(dy1, -dx1) + step;
    for (unsigned i = 0; i < n; ++i) {
      vc.Add(v0.X + std::cos(a) * width_, v0.Y + std::sin(a) * width_);
      a += step;
    }
  } else {
    // For a negative width_ this is the angle of the negated offset, since multiplying by width_
    // turns it round again.
    double a = std::atan2(-dy1, dx1) - step;
    for (unsigned i = 0; i < n; ++i) {
      vc.Add(v0.X + std::cos(a) * width_, v0.Y + std::sin(a) * width_);
      a -= step;
    }
  }
  vc.Add(v0.X + dx1, v0.Y - dy1);
}

}  // namespace quill
