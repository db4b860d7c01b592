// What both subdividing curves share: their settings, the block vector of
// points that keeps its memory across Inits, the walk over it and the
// subdivision budget. Curve3Div and Curve4Div differ only in the recursion
// that decides which points to add.
//
// Vertex hands the points out: the start point (a move-to), the inner
// points, the end point, then PathCmdStop. Rewind restarts; Reset forgets
// the curve. Bounds in curve_approximation.h.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/geometry/curve_approximation.h"
#include "quill/geometry/path_commands.h"
#include "quill/geometry/pod_bvector.h"
#include "quill/geometry/point.h"
#include "quill/geometry/vertex_source.h"

namespace quill {

class CurveDivPoints : public VertexSource {
 public:
  void SetApproximationScale(double scale) { approximationScale_ = scale; }
  double ApproximationScale() const { return approximationScale_; }
  void SetAngleTolerance(double a) { angleTolerance_ = a; }
  double AngleTolerance() const { return angleTolerance_; }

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

 protected:
  // Forgets the last curve, takes the tolerance from the scale and adds the
  // start point.
  void Begin(double x, double y);
  // Adds the end point and rewinds.
  void Finish(double x, double y);
  // True once a recursion at `level` must stop: too deep, too many steps or
  // too many points. Counts one step.
  bool BudgetSpent(unsigned level) {
    return level > CurveRecursionLimit || ++subdivisions_ > MaxCurveSubdivisions ||
           points_.Size() >= MaxCurvePoints;
  }
  void Add(double x, double y) { points_.Add(PointD{x, y}); }

  double angleTolerance_ = 0;
  double distanceToleranceSquare_ = 0;

 private:
  double approximationScale_ = 1;
  int count_ = 0;
  PodBVector<PointD> points_;
  int subdivisions_ = 0;
};

}  // namespace quill
