/*
 * Paces a driver's blocks on a worker thread and feeds it parameter changes through a lock-free
 * ring. Post fills slots and advances head_; run drains them before each block and advances tail_.
 */
#include "host/audio_thread.h"

namespace host {

AudioThread::AudioThread(Driver& driver, Options options, Automate automate)
    : driver_(driver), options_(options), automate_(std::move(automate)) {}

AudioThread::~AudioThread() { Stop(); }

void AudioThread::Start() {
  if (thread_.joinable()) return;
  // Cleared before the thread exists, so a Start after Stop doesn't exit at once.
  stop_.store(false);
  thread_ = std::thread([this] { run(); });
}

void AudioThread::Stop() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
}

bool AudioThread::Post(vst3::ParamID id, double value) {
  const size_t head = head_.load(std::memory_order_relaxed);
  // Both indices count up without wrapping at kRing: head 300 and tail 44 differ by 256, so the
  // ring is full.
  if (head - tail_.load(std::memory_order_acquire) == kRing) return false;
  ring_[head % kRing] = {id, value};
  head_.store(head + 1, std::memory_order_release);
  return true;
}

void AudioThread::run() {
  using clock = std::chrono::steady_clock;
  auto next = clock::now();
  while (!stop_.load(std::memory_order_acquire)) {
    ParameterChanges& changes = driver_.inputChanges();
    const size_t head = head_.load(std::memory_order_acquire);
    size_t tail = tail_.load(std::memory_order_relaxed);
    for (; tail != head; ++tail) {
      const change& c = ring_[tail % kRing];
      // A full set of queues drops the rest of this block's changes; the
      // next edit of the same parameter brings its value again.
      changes.add(c.id, 0, c.value);
    }
    // Released only after the slots are read, so Post can't overwrite one still in use.
    tail_.store(tail, std::memory_order_release);
    const uint64_t n = blocks_.load(std::memory_order_relaxed);
    if (automate_) automate_(changes, n);
    if (driver_.process(options_.block) != vst3::kResultOk) {
      failures_.fetch_add(1, std::memory_order_release);
    }
    blocks_.store(n + 1, std::memory_order_release);
    next += options_.period;
    const auto now = clock::now();
    // After an overrun, restarts the schedule from now instead of rushing blocks to catch up.
    if (next < now) next = now;
    std::this_thread::sleep_until(next);
  }
}

}  // namespace host
