// The vertex consumer the stroker writes its cap and join points through:
// a thin view over a point list it does not own.
#pragma once

#include "quill/geometry/pod_bvector.h"
#include "quill/geometry/point.h"

namespace quill {

class PodBVectorConsumer {
 public:
  explicit PodBVectorConsumer(PodBVector<PointD>* points) : points_(points) {}

  // Filled in place where no block is needed: a temporary point is kept in
  // memory for the allocating path, and copying it whole right after its
  // two halves were stored stalls store forwarding.
  void Add(double x, double y) {
    if (PointD* p = points_->AddInPlace()) {
      p->X = x;
      p->Y = y;
    } else {
      points_->Add(PointD{x, y});
    }
  }
  void RemoveAll() { points_->RemoveAll(); }

 private:
  PodBVector<PointD>* points_;
};

}  // namespace quill
