// The stroke generator: collects one contour's vertices and hands out the
// outline polygon(s) of its stroke.
//
// Lifecycle per contour: RemoveAll, AddVertex for each vertex (a move-to
// replaces the previous point; an end-of-contour command only sets whether
// the contour is closed), Rewind (prepares: drops coincident points, applies
// Shorten), then Vertex until PathCmdStop. An open contour gives one closed
// polygon (start cap, one side, end cap, the other side, then 104); a closed
// contour gives two (one side, 88, the other side from a new move-to, 104).
// Fewer than two distinct points (three when closed) give nothing.
//
// Caps and joins are computed one at a time into a reused point list, so the
// outline is never stored whole; both lists are block vectors that keep their
// memory, and in the steady state nothing allocates. The output per vertex is
// bounded by the cap and join bounds of math_stroke.h.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include "quill/geometry/path_commands.h"
#include "quill/geometry/pod_bvector.h"
#include "quill/geometry/pod_bvector_consumer.h"
#include "quill/geometry/point.h"
#include "quill/stroke/math_stroke.h"
#include "quill/stroke/vertex_dist.h"

namespace quill {

class VCGenStroke {
 public:
  enum class Status {
    Initial,
    Ready,
    Cap1,
    Cap2,
    Outline1,
    CloseFirst,
    Outline2,
    OutVertices,
    EndPoly1,
    EndPoly2,
    Stop,
  };

  MathStroke& Stroker() { return stroker_; }
  const MathStroke& Stroker() const { return stroker_; }

  // Length cut off the end of each contour; 0 (off) by default.
  void SetShorten(double s) { shorten_ = s; }
  double Shorten() const { return shorten_; }

  void RemoveAll() {
    srcVertices_.RemoveAll();
    closed_ = false;
    status_ = Status::Initial;
  }

  void AddVertex(double x, double y, PathCommand cmd) {
    status_ = Status::Initial;
    if (IsMoveTo(cmd)) {
      srcVertices_.ModifyLast(x, y);
    } else if (IsVertex(cmd)) {
      srcVertices_.Add(x, y);
    } else {
      closed_ = IsClose(cmd);
    }
  }

  void PrepareSrc();
  void Rewind(unsigned) { PrepareSrc(); }

  PathCommand Vertex(double* x, double* y) {
    PathCommand cmd = PathCmdLineTo;
    for (;;) {
      switch (status_) {
        case Status::Initial:
          PrepareSrc();
          [[fallthrough]];
        case Status::Ready:
          if (srcVertices_.Size() < (closed_ ? 3 : 2)) return PathCmdStop;
          status_ = closed_ ? Status::Outline1 : Status::Cap1;
          cmd = PathCmdMoveTo;
          srcVertex_ = 0;
          outVertex_ = 0;
          break;
        case Status::Cap1:
          Cap1Points();
          break;
        case Status::Cap2:
          Cap2Points();
          break;
        case Status::Outline1:
          Outline1Points();
          break;
        case Status::CloseFirst:
          status_ = Status::Outline2;
          cmd = PathCmdMoveTo;
          [[fallthrough]];
        case Status::Outline2:
          Outline2Points();
          break;
        case Status::OutVertices: {
          if (outVertex_ >= outVertices_.Size()) {
            status_ = prevStatus_;
            break;
          }
          const PointD& p = outVertices_.At(outVertex_++);
          *x = p.X;
          *y = p.Y;
          return cmd;
        }
        case Status::EndPoly1:
          status_ = prevStatus_;
          return PathCmdEndPoly | PathFlagsClose | PathFlagsCCW;
        case Status::EndPoly2:
          status_ = prevStatus_;
          return PathCmdEndPoly | PathFlagsClose | PathFlagsCW;
        case Status::Stop:
          return PathCmdStop;
      }
    }
  }

 private:
  void Cap1Points();
  void Cap2Points();
  void Outline1Points();
  void Outline2Points();
  void EmitPoints(Status next) {
    prevStatus_ = next;
    status_ = Status::OutVertices;
    outVertex_ = 0;
  }
  const VertexDist& Prev(int i) const;
  const VertexDist& Next(int i) const;

  MathStroke stroker_;
  VertexDistSequence srcVertices_;
  PodBVector<PointD> outVertices_;
  double shorten_ = 0;
  bool closed_ = false;
  Status status_ = Status::Initial;
  Status prevStatus_ = Status::Initial;
  int srcVertex_ = 0;
  int outVertex_ = 0;
};

}  // namespace quill
