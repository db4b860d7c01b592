// Lets a writer free a value it has just unpublished once no lock-free
// reader can still hold it.
//
// Readers (any thread, the audio thread included): hold a pass while they
// load the published pointer and read through it. A pass is two atomic
// read-modify-writes on the calling thread's slot and two loads of lines
// only writers write: no loop, no lock, no allocation, no system call, and
// (slots apart) no write to a line another reader writes, so readers on
// many cores do not bounce a cache line between them. Writers (serialised by the
// caller): replace the pointer with a sequentially consistent store, call
// waitForReaders, then free the old value.
//
// Slots: a thread's slot follows from its thread id, mixed, so finding it
// costs no thread-local storage (whose first use in a loaded module can
// allocate and take the loader's lock) and writes nothing. Two threads may
// land on one slot (for 8 threads about one run in twenty); that stays
// correct because a slot holds counts, not an owner, and costs only those
// two a shared line. A writer looks at every slot, which is cheap next to
// the allocation it is about to free.
//
// Why two counts per slot: with one, a stream of overlapping readers could
// keep it above zero for ever. A writer first drains the side new readers
// are not using, then sends new readers to it and drains the other; each
// wait covers only readers already in flight, so it ends after the longest
// single read.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace tarnic {

class readerGate {
 public:
  static constexpr size_t kSlots = 512;

  constexpr readerGate() = default;
  readerGate(const readerGate&) = delete;
  readerGate& operator=(const readerGate&) = delete;

  class pass {
   public:
    explicit pass(readerGate& gate) noexcept : pass(gate, threadSlot()) {}
    // On a given slot (tests).
    pass(readerGate& gate, size_t slot) noexcept
        : count_(&gate.slots_[slot % kSlots].n[gate.side_.load(std::memory_order_seq_cst) & 1]) {
      // Counted before the caller loads the pointer: a writer that replaced
      // it afterwards sees this count.
      count_->fetch_add(1, std::memory_order_seq_cst);
    }
    ~pass() { count_->fetch_sub(1, std::memory_order_release); }
    pass(const pass&) = delete;
    pass& operator=(const pass&) = delete;

   private:
    std::atomic<int64_t>* count_;
  };

  // Returns once every reader that may have loaded a pointer replaced
  // before this call has dropped its pass.
  void waitForReaders() noexcept {
    const uint32_t side = side_.load(std::memory_order_relaxed) & 1;
    drain(side ^ 1);
    side_.store(side ^ 1, std::memory_order_seq_cst);
    drain(side);
  }

  // The calling thread's slot.
  static size_t threadSlot() noexcept {
    uint64_t k = static_cast<uint64_t>(pthread_self());
    k ^= k >> 33;
    k *= 0xFF51AFD7ED558CCDull;
    k ^= k >> 33;
    return static_cast<size_t>(k % kSlots);
  }

 private:
  void drain(uint32_t side) const noexcept {
    for (const slot& s : slots_) {
      while (s.n[side].load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
    }
  }

  // One line per slot: only the threads mapped to it write it.
  struct alignas(64) slot {
    std::atomic<int64_t> n[2]{};
  };
  slot slots_[kSlots];
  alignas(64) std::atomic<uint32_t> side_{0};  // written by writers only
};

}  // namespace tarnic
