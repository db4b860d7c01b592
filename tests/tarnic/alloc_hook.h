// The test programs of the core replace the global operator new with one
// that counts allocations and can make a chosen upcoming one fail, to show
// what the core does when memory runs out halfway through a write.
#pragma once

namespace tarnictest {

// Allocations made through operator new so far.
long allocationCount();

// The n-th allocation from now (1 = the next one) throws std::bad_alloc;
// 0 disarms. One thread at a time.
void failAllocation(long n);

}  // namespace tarnictest
