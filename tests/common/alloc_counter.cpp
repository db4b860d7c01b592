// Kept apart from the tests so the compiler never inlines these into the
// standard allocators' bodies.
#include "tests/common/alloc_counter.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

// Relaxed order is enough for these atomics: each value stands alone and publishes no other data.
std::atomic<long> gAllocations{0};
std::atomic<long> gFailIn{0};
std::atomic<bool> gTrackLargest{false};
std::atomic<std::size_t> gLargest{0};

// Per thread, so other threads keep allocating while the one that armed it is held.
thread_local bool tBlockNext = false;
std::mutex gBlockMu;
std::condition_variable gBlockCv;
// Both are read and written under gBlockMu.
bool gBlocked = false, gRelease = false;

// Common body of the operator new forms. It reports failure as null, which the nothrow forms pass
// on and allocateOrThrow turns into bad_alloc. Counting comes first, so a failed allocation counts
// too.
void* allocate(std::size_t n, std::size_t align = 0) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // The load keeps a disarmed counter from running down; the atomic decrement lets just one thread
  // take the failing turn. After failAllocation(3), two calls lower it from 3 to 1 and succeed,
  // and the third finds 1, returns null and leaves 0.
  if (gFailIn.load(std::memory_order_relaxed) > 0 &&
      gFailIn.fetch_sub(1, std::memory_order_relaxed) == 1) {
    return nullptr;
  }
  if (gTrackLargest.load(std::memory_order_relaxed)) {
    std::size_t prev = gLargest.load(std::memory_order_relaxed);
    // A failed exchange reloads prev, so the loop ends as soon as another thread has stored a size
    // at least as large.
    while (n > prev && !gLargest.compare_exchange_weak(prev, n)) {
    }
  }
  if (tBlockNext) {
    // Cleared before waiting, so the stop happens once per arming.
    tBlockNext = false;
    std::unique_lock lock(gBlockMu);
    gBlocked = true;
    gBlockCv.notify_all();
    // The wait gives up gBlockMu while asleep, which lets the other two calls of the handshake
    // take it.
    gBlockCv.wait(lock, [] { return gRelease; });
  }
  // malloc(0) may return null, which would look like a failure.
  if (n == 0) n = 1;
  // aligned_alloc expects a multiple of the alignment: 20 bytes at 16 become (20 + 15) / 16 * 16 =
  // 32.
  return align ? std::aligned_alloc(align, (n + align - 1) / align * align) : std::malloc(n);
}

void* allocateOrThrow(std::size_t n, std::size_t align = 0) {
  if (void* p = allocate(n, align)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return allocateOrThrow(n); }
void* operator new[](std::size_t n) { return allocateOrThrow(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  return allocateOrThrow(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return allocateOrThrow(n, static_cast<std::size_t>(a));
}
// The aligned nothrow forms too: left to the runtime, their memory would come
// from its allocator and go back to ours.
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocate(n, static_cast<std::size_t>(a));
}
// free takes memory from both malloc and aligned_alloc, so every delete form can ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace alloctest {

long allocationCount() { return gAllocations.load(std::memory_order_relaxed); }

void trackLargest(bool on) {
  // Switching on starts a new record; switching off keeps it for reading afterwards.
  if (on) gLargest.store(0, std::memory_order_relaxed);
  gTrackLargest.store(on, std::memory_order_relaxed);
}

std::size_t largestAllocation() { return gLargest.load(std::memory_order_relaxed); }

void failAllocation(long n) { gFailIn.store(n, std::memory_order_relaxed); }

void blockNextAllocationOnThisThread() { tBlockNext = true; }

void waitUntilBlocked() {
  std::unique_lock lock(gBlockMu);
  // The predicate also covers a thread that blocked before this call.
  gBlockCv.wait(lock, [] { return gBlocked; });
}

void releaseBlocked() {
  {
    // Setting the flag under the mutex keeps it from falling between the waiter's check and its
    // sleep, where the notify would be lost.
    std::lock_guard lock(gBlockMu);
    gRelease = true;
  }
  gBlockCv.notify_all();
}

}  // namespace alloctest
