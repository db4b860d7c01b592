// Pieces the process benchmarks share: the built bundle, loaded once per
// process as a host loads it, and the flush-to-zero mode hosts run their
// audio threads with.
#pragma once

#include <xmmintrin.h>

#include <cstdio>
#include <memory>

#include "host/module.h"

namespace benchbundle {

// The bundle at CORVEL_BUNDLE_DIR, or null (with one line on stderr) when it
// does not load.
inline host::Module* bundle() {
  static std::unique_ptr<host::Module> module = [] {
    std::unique_ptr<host::Module> m;
    if (support::Error err = host::Module::Load(CORVEL_BUNDLE_DIR, &m)) {
      std::fprintf(stderr, "bench: %s\n", err.message().c_str());
    }
    return m;
  }();
  return module.get();
}

// Flush-to-zero and denormals-are-zero for the scope, as hosts set them.
class FlushToZero {
 public:
  FlushToZero() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | 0x8040); }
  ~FlushToZero() { _mm_setcsr(saved_); }
  FlushToZero(const FlushToZero&) = delete;
  FlushToZero& operator=(const FlushToZero&) = delete;

 private:
  unsigned saved_;
};

}  // namespace benchbundle
