// Kept apart from the tests so the compiler never inlines these into the
// standard allocators' bodies.
#include "tests/component/counting_allocator.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

// A thread that sets this blocks in its next allocation until released.
thread_local bool t_blockNextAllocation = false;
std::mutex g_blockMu;
std::condition_variable g_blockCv;
// Guarded by g_blockMu. Neither flag goes back to false, so the block and release handshake works
// once per process: after the first release, a later blocked allocation passes straight through.
bool g_blocked = false, g_release = false;

// Shared body of the operator new forms below; align 0 means plain malloc. The count goes up
// before the block, so an allocation that is held is already counted, and so is one that fails.
void* allocate(std::size_t n, std::size_t align = 0) {
  if (comptest::counting().load(std::memory_order_relaxed)) {
    comptest::allocationCount().fetch_add(1, std::memory_order_relaxed);
  }
  if (t_blockNextAllocation) {
    // Cleared first, so one allocation is held and the thread's later ones run on.
    t_blockNextAllocation = false;
    std::unique_lock lock(g_blockMu);
    g_blocked = true;
    g_blockCv.notify_all();
    g_blockCv.wait(lock, [] { return g_release; });
  }
  // malloc(0) may return null, which the throwing forms would turn into bad_alloc.
  if (n == 0) n = 1;
  // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become (100 +
  // 63) / 64 * 64 = 128.
  void* p = align ? std::aligned_alloc(align, (n + align - 1) / align * align) : std::malloc(n);
  return p;
}

}  // namespace

void* operator new(std::size_t n) {
  if (void* p = allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = allocate(n)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) {
  if (void* p = allocate(n, static_cast<std::size_t>(a))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
  if (void* p = allocate(n, static_cast<std::size_t>(a))) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace comptest {

std::atomic<bool>& counting() {
  static std::atomic<bool> on{false};
  return on;
}
std::atomic<long>& allocationCount() {
  static std::atomic<long> n{0};
  return n;
}
void blockNextAllocationOnThisThread() { t_blockNextAllocation = true; }
// The flag is tested under the lock, so it does not matter whether the other thread blocks before
// or after this call.
void waitUntilBlocked() {
  std::unique_lock lock(g_blockMu);
  g_blockCv.wait(lock, [] { return g_blocked; });
}
void releaseBlocked() {
  {
    std::lock_guard lock(g_blockMu);
    g_release = true;
  }
  g_blockCv.notify_all();
}

}  // namespace comptest
