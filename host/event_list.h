// The host's IEventList: a fixed number of event slots allocated up front.
// addEvent beyond the capacity answers kResultFalse and drops the event;
// clear() empties the list without freeing. Filled and read around one
// process() call on the thread that makes it.
#pragma once

#include <cstdint>
#include <vector>

#include "host/com.h"
#include "vst3/event_interfaces.h"

namespace host {

class EventList final : public RefCounted {
 public:
  static ObjectRef<EventList> create(int32_t capacity);

  vst3::IEventList* list() { return face_.as<vst3::IEventList>(); }
  int32_t count() const { return count_; }
  int32_t capacity() const { return int32_t(events_.size()); }
  const vst3::Event& at(int32_t index) const { return events_[size_t(index)]; }
  bool add(const vst3::Event& e);
  void clear() { count_ = 0; }

 private:
  explicit EventList(int32_t capacity);

  static int32_t getEventCount(void* self);
  static vst3::tresult getEvent(void* self, int32_t index, vst3::Event* e);
  static vst3::tresult addEvent(void* self, vst3::Event* e);
  static const vst3::IEventListVtbl kVtbl;

  InterfaceFace<vst3::IEventListVtbl, EventList> face_;
  std::vector<vst3::Event> events_;
  int32_t count_ = 0;
};

}  // namespace host
