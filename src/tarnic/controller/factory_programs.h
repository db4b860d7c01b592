// Factory programs of one instance: the provider's validated program list, the
// "Program" selector parameter (a list parameter flagged as program change)
// and the lock-free hand-over of a controller selection to the audio thread.
//
// Lifecycle: built once by newFactoryPrograms at instance creation (main
// thread), owned by the instance's componentImpl, never rebuilt. The selector
// parameter is handed to the processor's registry (which owns it from then
// on), so it lives as long as the processor.
//
// Threads:
//  - selectFromController, clearPending: controller (main) thread.
//  - setRunning / clearRunning: whatever thread calls setProcessing.
//  - applyPending, applyIndex: the audio thread inside process (applyIndex
//    also runs on the controller thread while processing is off). Neither
//    allocates, locks, logs or makes a system call; the provider's
//    ApplyFactoryProgram must not either.
// `selection` is the only state shared between threads; it changes only by
// compare-and-swap or atomic and/or.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>

#include "support/error.h"
#include "tarnic/api/plugin.h"

namespace param {
class Parameter;
class Registry;
}  // namespace param
namespace process {
struct ParameterChange;
}  // namespace process

namespace tarnic {

// Told of each program load, on the thread that makes it: the audio thread
// inside process, or the controller's while processing is off. Neither call
// may allocate, lock, log or make a system call.
class ProgramLoadListener {
 public:
  // Before the program's values are set.
  virtual void ProgramLoading() = 0;
  // After, with the selector moved to the program.
  virtual void ProgramLoaded() = 0;

 protected:
  ~ProgramLoadListener() = default;
};

class factoryPrograms {
 public:
  // Bit 31 of `selection`: audio processing is on.
  static constexpr uint32_t programsRunning = 0x80000000u;

  // `parameter` belongs to the registry; `apply` loads a program's values.
  factoryPrograms(FactoryProgramList list, param::Parameter* parameter,
                  std::function<void(int32_t)> apply);
  ~factoryPrograms();
  factoryPrograms(const factoryPrograms&) = delete;
  factoryPrograms& operator=(const factoryPrograms&) = delete;

  const FactoryProgramList& list() const { return list_; }
  int32_t count() const { return static_cast<int32_t>(list_.Names.size()); }
  param::Parameter* parameter() const { return parameter_; }
  uint32_t parameterID() const { return list_.ParameterID; }

  // The program index a normalised selector value names: Denormalize,
  // truncated toward zero; NaN and infinities are not ok.
  std::pair<int32_t, bool> index(double normalized) const;
  // The program the selector currently shows.
  int32_t current() const;

  // Loads program `index` unless it is already the current one, then moves
  // the selector to it; the listener hears of it on either side.
  void applyIndex(int32_t index);

  // Set once by a format layer before the instance first processes, or
  // never; the listener must outlive the instance.
  void setListener(ProgramLoadListener* listener) { listener_ = listener; }

  // The host or the editor set the selector through the controller: applied
  // at once while processing is off, left pending for the next process call
  // while it is on. Non-finite values give ErrInvalidArgument.
  support::Error selectFromController(double normalized);

  // Start of process, with the block's parameter changes in collection
  // order: settles a pending controller selection against the host's own
  // changes of the selector in this block.
  void applyPending(std::span<const process::ParameterChange> changes);

  void setRunning() { selection_.fetch_or(programsRunning, std::memory_order_acq_rel); }
  void clearRunning() { selection_.fetch_and(~programsRunning, std::memory_order_acq_rel); }
  // Drops a pending selection, keeps the running mark (after a state load).
  void clearPending() { selection_.fetch_and(programsRunning, std::memory_order_acq_rel); }

  bool running() const {
    return (selection_.load(std::memory_order_acquire) & programsRunning) != 0;
  }
  // The pending program index, or -1 when none is pending.
  int32_t pending() const {
    return static_cast<int32_t>(selection_.load(std::memory_order_acquire) & ~programsRunning) - 1;
  }

 private:
  FactoryProgramList list_;
  param::Parameter* parameter_;
  std::function<void(int32_t)> apply_;
  ProgramLoadListener* listener_ = nullptr;
  std::atomic<uint32_t> selection_{0};
};

// Validates the provider's list, builds the selector parameter and adds it
// to `registry`. Errors: "invalid factory program list: %w", "empty name for
// factory program %d: %w" (both around ErrInvalidArgument) and "register
// factory program parameter: %w".
std::pair<std::unique_ptr<factoryPrograms>, support::Error> newFactoryPrograms(
    FactoryProgramProvider& provider, param::Registry* registry);

}  // namespace tarnic
