/*
 * Ends the process on a bad index, one function for every element type.
 */
#include "quill/geometry/pod_bvector.h"

#include <cstdio>
#include <cstdlib>

namespace quill {

void PodBVectorOutOfBounds(int index, int size) {
  std::fprintf(stderr, "index %d out of bounds [0, %d)\n", index, size);
  std::abort();
}

}  // namespace quill
