// How a process state built on the main thread reaches the audio thread,
// and how a replaced one gets freed, without a fence on the audio thread.
//
// SetupProcessing puts the new state into published_. The next process call
// takes it (one exchange, only then) and hands the state it used so far back
// through retired_; the publication after that frees it. The audio thread
// only ever dereferences a state it took itself, and gives one back only
// once it has stopped using it, so the main thread frees nothing in use.
//
// The audio thread takes a new state only while retired_ is empty. A state
// given back during a publication (between its two steps below) stays in
// retired_ until the next one; a newer state then waits one more call. The
// publication stores first and collects second, so a state taken after the
// collection never waits for a publication that may not come.
#include "tarnic/audio/audio_state.h"
#include "tarnic/component/component_impl.h"

namespace tarnic {

void componentImpl::publishState(std::unique_ptr<processState> next) {
  delete published_.exchange(next.release(), std::memory_order_acq_rel);
  delete retired_.exchange(nullptr, std::memory_order_acq_rel);
}

processState* componentImpl::takeAudioState() {
  processState* s = inUse_.load(std::memory_order_relaxed);
  if (published_.load(std::memory_order_relaxed) == nullptr) [[likely]] {
    return s;
  }
  if (retired_.load(std::memory_order_acquire) != nullptr) return s;
  processState* next = published_.exchange(nullptr, std::memory_order_acq_rel);
  if (next == nullptr) return s;
  retired_.store(s, std::memory_order_release);
  inUse_.store(next, std::memory_order_release);
  return next;
}

void componentImpl::freeStates() {
  delete published_.exchange(nullptr, std::memory_order_acq_rel);
  delete retired_.exchange(nullptr, std::memory_order_acq_rel);
  delete inUse_.exchange(nullptr, std::memory_order_acq_rel);
}

process::Context* componentImpl::currentContext() const {
  processState* s = published_.load(std::memory_order_acquire);
  if (s == nullptr) s = inUse_.load(std::memory_order_acquire);
  return s ? s->ctx.get() : nullptr;
}

}  // namespace tarnic
