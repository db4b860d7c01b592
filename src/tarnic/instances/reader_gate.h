// Lets a writer free a value it has just unpublished once no lock-free
// reader can still hold it.
//
// Readers (any thread, the audio thread included): hold a pass while they
// load the published pointer and read through it. A pass is two atomic
// read-modify-writes and one load: no loop, no lock, no allocation, no
// system call. Writers (serialised by the caller): replace the pointer with
// a sequentially consistent store, call waitForReaders, then free the old
// value.
//
// Why two counters: with one, a stream of overlapping readers could keep
// it above zero for ever. A writer first drains the side new readers are
// not using, then sends new readers to it and drains the other; each wait
// covers only readers already in flight, so it ends after the longest
// single read.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace tarnic {

class readerGate {
 public:
  constexpr readerGate() = default;
  readerGate(const readerGate&) = delete;
  readerGate& operator=(const readerGate&) = delete;

  class pass {
   public:
    explicit pass(readerGate& gate) noexcept
        : count_(&gate.readers_[gate.side_.load(std::memory_order_seq_cst) & 1].n) {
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
    drain(readers_[side ^ 1].n);
    side_.store(side ^ 1, std::memory_order_seq_cst);
    drain(readers_[side].n);
  }

 private:
  static void drain(const std::atomic<int64_t>& count) noexcept {
    while (count.load(std::memory_order_seq_cst) != 0) std::this_thread::yield();
  }

  // Apart, so readers of one side do not bounce the other side's line.
  struct alignas(64) counter {
    std::atomic<int64_t> n{0};
  };
  counter readers_[2];
  std::atomic<uint32_t> side_{0};  // written by writers only
};

}  // namespace tarnic
