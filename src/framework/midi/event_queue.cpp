/*
 * Keeps events sorted by sample offset at insertion, so readers take them in order without
 * sorting.
 */
#include "framework/midi/event_queue.h"

namespace midi {

EventQueue::EventQueue() { events_.reserve(kDefaultQueueCapacity); }

void EventQueue::Add(Event event) {
  // Searching from the back makes in-order arrival cheap; adding offset 5 to 0, 5, 9 places it at
  // index 2.
  size_t pos = events_.size();
  while (pos > 0 && events_[pos - 1].Offset > event.Offset) --pos;
  events_.insert(events_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(event));
}

std::vector<Event>& EventQueue::AppendAllEvents(std::vector<Event>& dst) const {
  dst.insert(dst.end(), events_.begin(), events_.end());
  return dst;
}

void EventQueue::Reserve(size_t count) {
  if (events_.capacity() < count) events_.reserve(count);
}

EventQueue NewEventQueue() { return EventQueue(); }
EventBuffer NewEventBuffer() { return EventBuffer(); }

}  // namespace midi
