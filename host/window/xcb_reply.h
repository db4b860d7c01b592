// Ownership of libxcb's malloc'ed replies and events.
#pragma once

#include <cstdlib>
#include <memory>

namespace hostwin {

struct freeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using xcbPtr = std::unique_ptr<T, freeDeleter>;

}  // namespace hostwin
