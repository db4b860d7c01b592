// Faces kept by weight and pixel size, made on first request. Not locked:
// the owner either keeps it on one thread (a painter) or guards it (the
// process-wide measuring cache of the panel toolkit).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "fontstore/face.h"

namespace fontstore {

class FaceCache {
 public:
  // Sizes with the same 26.6 scale share one face. The reference stays
  // valid until Clear or destruction.
  Face& Get(Weight weight, double pixels);
  void Clear() { faces_.clear(); }
  size_t Size() const { return faces_.size(); }

 private:
  std::map<std::pair<Weight, int32_t>, std::unique_ptr<Face>> faces_;
};

}  // namespace fontstore
