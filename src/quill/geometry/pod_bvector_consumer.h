// The vertex consumer the stroker writes its cap and join points through:
// a thin view over a point list it does not own.
#pragma once

#include "quill/geometry/pod_bvector.h"
#include "quill/geometry/point.h"

namespace quill {

class PodBVectorConsumer {
 public:
  explicit PodBVectorConsumer(PodBVector<PointD>* points) : points_(points) {}

  void Add(double x, double y) { points_->Add(PointD{x, y}); }
  void RemoveAll() { points_->RemoveAll(); }

 private:
  PodBVector<PointD>* points_;
};

}  // namespace quill
