// Pipeline stage that turns curve commands of its source into line segments.
//
// PathCmdCurve3 (control point, then end point) and PathCmdCurve4 (two
// control points, then end point) start at the last point handed out and
// come out as line-tos; every other command passes through unchanged, so a
// path of move-tos, line-tos and ends of contour is not altered (no implicit
// move-to is added either). Approximation settings are made on the two curves
// (Quadratic(), Cubic()) or all at once; both use subdivision by default.
//
// Holds a pointer to its source, which must outlive it. Rewind resets both
// curves. The curves' point lists keep their memory, so in the steady state
// nothing allocates. Bounds on the points per curve: curve_approximation.h.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/geometry/curve3.h"
#include "quill/geometry/curve4.h"
#include "quill/geometry/path_commands.h"
#include "quill/geometry/vertex_source.h"

namespace quill {

template <VertexSourceLike Source>
class ConvCurve final : public VertexSource {
 public:
  explicit ConvCurve(Source* source) : source_(source) {}

  void Attach(Source* source) { source_ = source; }

  Curve3& Quadratic() { return curve3_; }
  Curve4& Cubic() { return curve4_; }

  void SetApproximationMethod(CurveApproximationMethod m) {
    curve3_.SetApproximationMethod(m);
    curve4_.SetApproximationMethod(m);
  }
  // All four approximators.
  void SetApproximationScale(double s) {
    curve3_.SetApproximationScale(s);
    curve4_.SetApproximationScale(s);
  }

  void Rewind(unsigned pathID) override {
    source_->Rewind(pathID);
    lastX_ = 0;
    lastY_ = 0;
    curve3_.Reset();
    curve4_.Reset();
  }

  PathCommand Vertex(double* x, double* y) override {
    PathCommand cmd = curve3_.Vertex(x, y);
    if (!IsStop(cmd)) return Remember(x, y, cmd == PathCmdMoveTo ? cmd : PathCmdLineTo);
    cmd = curve4_.Vertex(x, y);
    if (!IsStop(cmd)) return Remember(x, y, cmd == PathCmdMoveTo ? cmd : PathCmdLineTo);

    cmd = source_->Vertex(x, y);
    if (cmd == PathCmdCurve3) {
      // Sources may leave the coordinates of a stop alone.
      double endX = *x;
      double endY = *y;
      source_->Vertex(&endX, &endY);
      curve3_.Init(lastX_, lastY_, *x, *y, endX, endY);
      curve3_.Vertex(x, y);  // the start, already handed out
      curve3_.Vertex(x, y);
      return Remember(x, y, PathCmdLineTo);
    }
    if (cmd == PathCmdCurve4) {
      double ct2X = *x;
      double ct2Y = *y;
      source_->Vertex(&ct2X, &ct2Y);
      double endX = ct2X;
      double endY = ct2Y;
      source_->Vertex(&endX, &endY);
      curve4_.Init(lastX_, lastY_, *x, *y, ct2X, ct2Y, endX, endY);
      curve4_.Vertex(x, y);  // the start, already handed out
      curve4_.Vertex(x, y);
      return Remember(x, y, PathCmdLineTo);
    }
    if (IsVertex(cmd)) {
      lastX_ = *x;
      lastY_ = *y;
    }
    return cmd;
  }

 private:
  PathCommand Remember(const double* x, const double* y, PathCommand cmd) {
    lastX_ = *x;
    lastY_ = *y;
    return cmd;
  }

  Source* source_;
  double lastX_ = 0;
  double lastY_ = 0;
  Curve3 curve3_;
  Curve4 curve4_;
};

}  // namespace quill
