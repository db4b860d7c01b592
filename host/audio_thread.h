// A host's audio thread for one Driver: process() block after block on a
// thread of its own, one block per `period`, the way a host's audio
// callback runs beside its UI. Parameter changes posted from another
// thread (the edits a controller reported to the host) reach the processor
// in the next block at offset 0; an automation hook may add changes of its
// own to every block.
//
// Lifecycle: the driver is set up, active and processing before Start;
// Stop (also run by the destructor) joins the thread before the driver is
// stopped. Post may be called between Start and Stop from one thread at a
// time. The hook runs on the audio thread and must not allocate; so must
// nothing else there: the queue is a fixed ring, and "full" is a result.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "host/driver.h"
#include "host/parameter_changes.h"

namespace host {

class AudioThread {
 public:
  struct Options {
    int32_t block = 256;
    std::chrono::microseconds period{5805};  // 256 samples at 44.1 kHz
  };
  // Called before each block with the block's input changes and its index.
  using Automate = std::function<void(ParameterChanges& changes, uint64_t block)>;

  AudioThread(Driver& driver, Options options, Automate automate = {});
  ~AudioThread();
  AudioThread(const AudioThread&) = delete;
  AudioThread& operator=(const AudioThread&) = delete;

  void Start();
  void Stop();
  // Queues a change for the next block; false when the ring is full.
  bool Post(vst3::ParamID id, double value);

  uint64_t blocks() const { return blocks_.load(std::memory_order_acquire); }
  // Blocks whose process() did not answer kResultOk.
  uint64_t failures() const { return failures_.load(std::memory_order_acquire); }

 private:
  struct change {
    vst3::ParamID id;
    double value;
  };
  static constexpr size_t kRing = 256;

  void run();

  Driver& driver_;
  Options options_;
  Automate automate_;
  std::array<change, kRing> ring_{};
  std::atomic<size_t> head_{0};  // written by Post
  std::atomic<size_t> tail_{0};  // written by the audio thread
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> blocks_{0};
  std::atomic<uint64_t> failures_{0};
  std::thread thread_;
};

}  // namespace host
