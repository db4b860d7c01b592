/*
 * Keys faces by rounded scale: 12 and 12.001 pixels both give 768.
 */
#include "fontstore/face_cache.h"

namespace fontstore {

Face& FaceCache::Get(Weight weight, double pixels) {
  std::unique_ptr<Face>& f = faces_[{weight, Face::ScaleOf(pixels)}];
  if (!f) f = std::make_unique<Face>(weight, pixels);
  return *f;
}

}  // namespace fontstore
