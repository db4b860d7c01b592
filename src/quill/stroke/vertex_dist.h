// The stroker's vertex list: points with the distance to the next point,
// where coincident neighbours (≤ VertexDistEpsilon apart) are dropped.
//
// Add drops a coincident point one step late, when the point after it
// arrives; Close settles the tail (and, for a closed contour, the points that
// coincide with the first). After Close every Dist used by the stroker is
// above the epsilon (or NaN for NaN input), so no segment length divides by
// zero. The storage is a block vector that keeps its memory between contours.
//
// Used by one thread at a time (the editor paints on the host UI thread); no
// locks.
#pragma once

#include <cmath>

#include "quill/geometry/pod_bvector.h"

namespace quill {

inline constexpr double VertexDistEpsilon = 1e-14;

struct VertexDist {
  double X;
  double Y;
  double Dist;
};

inline double Distance(const VertexDist& a, const VertexDist& b) {
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  return std::sqrt(dx * dx + dy * dy);
}

class VertexDistSequence {
 public:
  void Add(double x, double y) {
    if (storage_.Size() > 1) {
      VertexDist& prev = storage_.Prev();
      const double d = Distance(prev, storage_.Last());
      if (d <= VertexDistEpsilon) {
        storage_.RemoveLast();
      } else {
        prev.Dist = d;
      }
    }
    // In place, as in PodBVectorConsumer::Add.
    if (VertexDist* v = storage_.AddInPlace()) {
      v->X = x;
      v->Y = y;
      v->Dist = 0;
    } else {
      storage_.Add(VertexDist{x, y, 0});
    }
  }

  // Replaces the last point, or adds to an empty sequence.
  void ModifyLast(double x, double y) {
    storage_.RemoveLast();
    Add(x, y);
  }

  void RemoveLast() { storage_.RemoveLast(); }
  void RemoveAll() { storage_.RemoveAll(); }

  int Size() const { return storage_.Size(); }
  VertexDist& At(int i) { return storage_.At(i); }
  const VertexDist& At(int i) const { return storage_.At(i); }
  VertexDist& Last() { return storage_.Last(); }

  void Close(bool closed) {
    while (storage_.Size() > 1) {
      VertexDist& prev = storage_.Prev();
      const double d = Distance(prev, storage_.Last());
      if (!(d <= VertexDistEpsilon)) {
        prev.Dist = d;
        break;
      }
      // The second-to-last goes; the last takes its place.
      const VertexDist last = storage_.Last();
      storage_.RemoveLast();
      storage_.ModifyLast(last);
    }
    if (!closed) return;
    while (storage_.Size() > 1) {
      VertexDist& last = storage_.Last();
      const double d = Distance(last, storage_.At(0));
      if (!(d <= VertexDistEpsilon)) {
        last.Dist = d;
        break;
      }
      storage_.RemoveLast();
    }
  }

 private:
  PodBVector<VertexDist, 6> storage_;
};

}  // namespace quill
