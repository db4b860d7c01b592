// A replacement of the global allocation functions for one test binary: it
// counts allocations while counting is on, and can stop one thread inside
// its next allocation (to hold whatever lock that thread has taken).
#pragma once

#include <atomic>

namespace comptest {

std::atomic<bool>& counting();
std::atomic<long>& allocationCount();
void blockNextAllocationOnThisThread();
void waitUntilBlocked();
void releaseBlocked();

}  // namespace comptest
