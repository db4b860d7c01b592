// What an instance sends the host through the output event lists of process
// and flush: the editor's gestures and values, and the values a program
// load changed.
//
// Threads. The editor's edits are made on the main thread (the producer) and
// leave on whichever thread the host calls process or flush on (the
// consumer); the host never runs those two at once, and orders them across
// activate, so they form one consumer. Between the two sides there is only
// the queue's pair of indices. Program loads happen on the consumer's thread
// inside process or flush, or on the main thread when the editor moves the
// program selector while processing is off; they only raise atomic flags.
// Nothing on the consumer side allocates, locks, logs or makes a system call.
//
// Lifecycle: sized once by attach on the main thread right after the core
// instance is made; lives as long as the instance record.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "clap/events.h"
#include "clap/ext/params.h"
#include "tarnic/controller/factory_programs.h"
#include "tarnic/format_layer/edit_sink.h"

namespace param {
class Parameter;
class Registry;
}  // namespace param

namespace clapbridge {

// A bounded single-producer, single-consumer queue of gesture edges and
// plain values, sized before use and never grown.
//
// A full queue drops the newest values, never an edge that would leave a
// gesture unbalanced: every open gesture holds one slot for its end, so a
// begin is taken only with room for itself and its end beyond those held,
// a value only with room beyond those held, and an end always fits. The end
// of a gesture whose begin was dropped is dropped too.
class outEventQueue {
 public:
  struct item {
    double value;  // plain; values only
    clap::id id;
    uint16_t type;  // EVENT_PARAM_GESTURE_BEGIN, _VALUE or _GESTURE_END
  };

  // Main thread, before either side runs: room for `capacity` events
  // (rounded up to a power of two, at least 4) with up to `maxOpen`
  // gestures open at once.
  void reserve(uint32_t capacity, uint32_t maxOpen);

  // Producer. false: dropped (no room, a begin twice, an end never begun).
  bool begin(clap::id id);
  bool value(clap::id id, double plain);
  bool end(clap::id id);

  // Consumer: pushes the queued events in order as PARAM_VALUE or
  // PARAM_GESTURE_* at time 0 until the list refuses one; that one and
  // those after it stay queued. true when the queue was emptied.
  bool drain(const clap::output_events* out);
  // Consumer: nothing queued now.
  bool empty() const;

 private:
  uint32_t freeSlots() const;
  void put(const item& e);

  std::unique_ptr<item[]> ring_;
  uint32_t mask_ = 0;
  // No padding between them: edits come a few a frame, not a stream.
  std::atomic<uint32_t> head_{0};  // written by the producer
  std::atomic<uint32_t> tail_{0};  // written by the consumer
  // Producer only: the gestures whose begin is queued and end is not.
  std::vector<clap::id> open_;
  uint32_t maxOpen_ = 0;
};

// One instance's output: the core's edit sink and program-load listener on
// one side, process and flush on the other.
class outEvents final : public tarnic::EditSink, public tarnic::ProgramLoadListener {
 public:
  static constexpr uint32_t kQueueCapacity = 1024;

  outEvents() = default;
  outEvents(const outEvents&) = delete;
  outEvents& operator=(const outEvents&) = delete;

  // Main thread, once the core instance exists (its registry may be null);
  // may throw on allocation, before anything else runs.
  void attach(param::Registry* registry, uint32_t selectorId, bool hasSelector);
  // Main thread, at init: the host's params table, for request_flush.
  void setHost(const clap::host* host, const clap::host_params* hostParams);

  // tarnic::EditSink: queued, then the host is asked to flush. A value the
  // full queue dropped is sent later as the parameter's value then, so the
  // host does not keep showing an older one.
  void BeginEdit(uint32_t id) override;
  void PerformEdit(uint32_t id, double normalized) override;
  void EndEdit(uint32_t id) override;

  // tarnic::ProgramLoadListener: the parameters whose value the load
  // changed (the selector aside, which the host or the editor moved) are
  // marked for the next emit.
  void ProgramLoading() override;
  void ProgramLoaded() override;

  // Consumer, from process or flush: the queued edits, then the values of
  // program loads as PARAM_VALUE with EVENT_DONT_RECORD and those of
  // dropped edits without it, all at time 0 and in that order; what the
  // list refuses stays for the next call.
  void emit(const clap::output_events* out);

 private:
  // Reasons to send a parameter's current value.
  static constexpr uint8_t kLoaded = 1;   // a program load changed it
  static constexpr uint8_t kDropped = 2;  // the queue had no room for an edit
  // Registry index of `id`, or -1.
  int32_t indexOf(uint32_t id) const;
  void mark(size_t index, uint8_t why);
  void requestFlush() const;

  outEventQueue queue_;
  std::vector<param::Parameter*> params_;  // registry order
  uint32_t selectorId_ = 0;
  bool hasSelector_ = false;
  std::unique_ptr<std::atomic<uint64_t>[]> before_;  // normalised bits
  std::unique_ptr<std::atomic<uint8_t>[]> pending_;  // kLoaded | kDropped
  std::atomic<bool> anyPending_{false};
  const clap::host* host_ = nullptr;
  const clap::host_params* hostParams_ = nullptr;
};

}  // namespace clapbridge
