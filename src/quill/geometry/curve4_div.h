// Cubic Bézier curve by recursive subdivision until every piece lies within
// 0.5 / approximationScale of its chord (optionally also within an angle
// tolerance, with a cusp limit).
//
// Init computes all points into a block vector that keeps its memory across
// Inits; Vertex hands them out: the start point (a move-to), the inner points,
// the end point, then PathCmdStop. Rewind restarts; Reset forgets the curve.
// A collinear or zero-length curve yields only its end points. Bounds in
// curve_approximation.h.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/geometry/path_commands.h"
#include "quill/geometry/pod_bvector.h"
#include "quill/geometry/point.h"
#include "quill/geometry/vertex_source.h"

namespace quill {

class Curve4Div final : public VertexSource {
 public:
  void SetApproximationScale(double scale) { approximationScale_ = scale; }
  double ApproximationScale() const { return approximationScale_; }
  void SetAngleTolerance(double a) { angleTolerance_ = a; }
  double AngleTolerance() const { return angleTolerance_; }
  // Compared directly with the turning angle at a control point; 0 is off.
  void SetCuspLimit(double v) { cuspLimit_ = v; }
  double CuspLimit() const { return cuspLimit_; }

  void Init(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
  void Reset() {
    points_.RemoveAll();
    count_ = 0;
  }

  void Rewind(unsigned) override { count_ = 0; }

  PathCommand Vertex(double* x, double* y) override {
    if (count_ >= points_.Size()) return PathCmdStop;
    const PointD& p = points_.At(count_++);
    *x = p.X;
    *y = p.Y;
    return count_ == 1 ? PathCmdMoveTo : PathCmdLineTo;
  }

  int NumPoints() const { return points_.Size(); }

 private:
  void RecursiveBezier(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4, unsigned level);

  double approximationScale_ = 1;
  double angleTolerance_ = 0;
  double cuspLimit_ = 0;
  int count_ = 0;
  PodBVector<PointD> points_;
  double distanceToleranceSquare_ = 0;
  int subdivisions_ = 0;
};

}  // namespace quill
