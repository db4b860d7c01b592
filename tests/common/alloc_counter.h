// A replacement of the global allocation functions for test and benchmark
// binaries that link this library: it counts every allocation, remembers the
// largest one while asked to, can make a chosen upcoming one fail, and can
// stop one thread inside its next allocation (to hold whatever lock that
// thread has taken). Linking it replaces operator new for the whole binary.
#pragma once

#include <cstddef>

namespace alloctest {

// Allocations made through operator new so far (all threads).
long allocationCount();

// Largest single allocation since the last reset, while tracking is on.
void trackLargest(bool on);
std::size_t largestAllocation();

// The n-th allocation from now (1 = the next one) throws std::bad_alloc;
// 0 disarms.
void failAllocation(long n);

// The calling thread blocks in its next allocation until releaseBlocked.
void blockNextAllocationOnThisThread();
void waitUntilBlocked();
void releaseBlocked();

// Counts the allocations made while it lives.
class Scope {
 public:
  Scope() : start_(allocationCount()) {}
  long count() const { return allocationCount() - start_; }

 private:
  long start_;
};

}  // namespace alloctest
