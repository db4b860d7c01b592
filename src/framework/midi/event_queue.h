// Events ordered by sample offset, and the input/output pair a process
// context carries.
//
// Threads: a queue belongs to one thread at a time (the process context's
// audio thread, or the component's setup and activation calls while no
// process call runs); it takes no lock. Add, Clear and AppendAllEvents do not
// allocate while the queue (and the destination list) have room; only
// NewEventQueue/the constructors and ReserveOutputEvents allocate, at setup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/midi/midi_event.h"

namespace midi {

inline constexpr size_t kDefaultQueueCapacity = 128;

class EventQueue {
 public:
  // Empty, with room for 128 events.
  EventQueue();

  // Inserted after every queued event whose Offset is not greater, so equal
  // offsets keep their arrival order. Grows (allocates) only past capacity.
  void Add(Event event);
  // Appends copies of all events, in order, to dst; returns dst.
  std::vector<Event>& AppendAllEvents(std::vector<Event>& dst) const;
  // Removes all events, keeps the storage.
  void Clear() { events_.clear(); }
  // Grows the storage to at least count events; queued events remain.
  void Reserve(size_t count);

  size_t Size() const { return events_.size(); }
  size_t Capacity() const { return events_.capacity(); }
  bool Empty() const { return events_.empty(); }
  const std::vector<Event>& Events() const { return events_; }

 private:
  std::vector<Event> events_;
};

class EventBuffer {
 public:
  EventBuffer() = default;

  void AddInputEvent(Event event) { input_.Add(std::move(event)); }
  void AddOutputEvent(Event event) { output_.Add(std::move(event)); }
  std::vector<Event>& AppendInputEvents(std::vector<Event>& dst) const {
    return input_.AppendAllEvents(dst);
  }
  std::vector<Event>& AppendOutputEvents(std::vector<Event>& dst) const {
    return output_.AppendAllEvents(dst);
  }
  void ClearInput() { input_.Clear(); }
  void ClearOutput() { output_.Clear(); }
  void ClearAll() {
    input_.Clear();
    output_.Clear();
  }
  // Negative or zero counts change nothing.
  void ReserveOutputEvents(int64_t count) {
    if (count > 0) output_.Reserve(static_cast<size_t>(count));
  }

  EventQueue& Input() { return input_; }
  EventQueue& Output() { return output_; }
  const EventQueue& Input() const { return input_; }
  const EventQueue& Output() const { return output_; }

 private:
  EventQueue input_;
  EventQueue output_;
};

EventQueue NewEventQueue();
EventBuffer NewEventBuffer();

}  // namespace midi
