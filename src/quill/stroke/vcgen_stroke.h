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
// The whole outline is computed at the first Vertex into a reused point
// list, each segment's offsets once for both sides and both joins at its
// ends; every list keeps its memory, so in the steady state nothing
// allocates. The output per vertex is
// bounded by the cap and join bounds of math_stroke.h.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include <vector>

#include "quill/geometry/path_commands.h"
#include "quill/geometry/pod_bvector.h"
#include "quill/geometry/pod_bvector_consumer.h"
#include "quill/geometry/point.h"
#include "quill/stroke/math_stroke.h"
#include "quill/stroke/vertex_dist.h"

namespace quill {

class VCGenStroke {
 public:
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
    for (;;) {
      switch (status_) {
        case Status::Initial:
          PrepareSrc();
          [[fallthrough]];
        case Status::Ready:
          if (srcVertices_.Size() < (closed_ ? 3 : 2)) return PathCmdStop;
          Generate();
          status_ = Status::Side1;
          outVertex_ = 0;
          break;
        case Status::Side1:
          if (outVertex_ < side1End_) return Emit(x, y, 0);
          status_ = closed_ ? Status::Side2 : Status::Stop;
          return PathCmdEndPoly | PathFlagsClose | (closed_ ? PathFlagsCCW : PathFlagsCW);
        case Status::Side2:
          if (outVertex_ < outVertices_.Size()) return Emit(x, y, side1End_);
          status_ = Status::Stop;
          return PathCmdEndPoly | PathFlagsClose | PathFlagsCW;
        case Status::Stop:
          return PathCmdStop;
      }
    }
  }

 private:
  enum class Status { Initial, Ready, Side1, Side2, Stop };

  // One source vertex with the offsets of the segment that starts there,
  // both ways round.
  struct Segment {
    VertexDist V;
    double Dx, Dy;
    double BackDx, BackDy;
  };

  // The whole outline into outVertices_: an open contour's one polygon, or a
  // closed contour's two, the second from side1End_ on.
  void Generate();

  PathCommand Emit(double* x, double* y, int polygonStart) {
    const int i = outVertex_++;
    const PointD& p = outVertices_.At(i);
    *x = p.X;
    *y = p.Y;
    return i == polygonStart ? PathCmdMoveTo : PathCmdLineTo;
  }

  MathStroke stroker_;
  VertexDistSequence srcVertices_;
  std::vector<Segment> segments_;
  PodBVector<PointD> outVertices_;
  double shorten_ = 0;
  bool closed_ = false;
  Status status_ = Status::Initial;
  int outVertex_ = 0;
  int side1End_ = 0;
};

}  // namespace quill
