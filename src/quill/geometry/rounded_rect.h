// A rectangle with elliptic corners as one closed contour.
//
// Corners (y grows downward): 1 top-left, 2 top-right, 3 bottom-right,
// 4 bottom-left, each with its own radii (rx, ry). Rewind, then Vertex: the
// four corner arcs in that order, counter-clockwise from π (the first point a
// move-to, every later one a line-to; the straight edges join consecutive
// arcs), then 88 (end of contour, closed, counter-clockwise), then
// PathCmdStop. The corner arcs share one Arc and its approximation scale, so
// the bounds of arc.h hold per corner. Allocates nothing.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/geometry/arc.h"
#include "quill/geometry/path_commands.h"
#include "quill/geometry/vertex_source.h"

namespace quill {

class RoundedRect final : public VertexSource {
 public:
  RoundedRect() = default;
  RoundedRect(double x1, double y1, double x2, double y2, double r) {
    SetRect(x1, y1, x2, y2);
    SetRadius(r);
  }

  // Stores the corners ordered so that x1 ≤ x2 and y1 ≤ y2.
  void SetRect(double x1, double y1, double x2, double y2);
  void SetRadius(double r) { SetRadius(r, r); }
  void SetRadius(double rx, double ry);
  void SetRadii(double rx1, double ry1, double rx2, double ry2, double rx3, double ry3, double rx4,
                double ry4);

  // Scales every radius down by one factor so that the two corners of each
  // side fit on it: horizontal radii against the width, vertical ones
  // against the height. Equal radii r ≥ 0 become min(r, w/2, h/2); sides
  // whose radii sum to a negative value are left out of the factor.
  void NormalizeRadius();

  void SetApproximationScale(double scale) { arc_.SetApproximationScale(scale); }
  double ApproximationScale() const { return arc_.ApproximationScale(); }

  void Rewind(unsigned) override { status_ = Start; }
  PathCommand Vertex(double* x, double* y) override;

 private:
  enum : unsigned { Start, Corner1, Corner2, Corner3, Corner4, Done };

  double x1_ = 0;
  double y1_ = 0;
  double x2_ = 0;
  double y2_ = 0;
  double rx1_ = 0;
  double ry1_ = 0;
  double rx2_ = 0;
  double ry2_ = 0;
  double rx3_ = 0;
  double ry3_ = 0;
  double rx4_ = 0;
  double ry4_ = 0;
  unsigned status_ = Start;
  Arc arc_;
};

}  // namespace quill
