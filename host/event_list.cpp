/*
 * Backs the plug-in's event interface with a preallocated vector, where count_ marks how many
 * slots are filled. The static functions recover the EventList from the interface pointer, and
 * both the host's add() and the plug-in's addEvent() end in the same bounds check.
 */
#include "host/event_list.h"

namespace host {

using Self = InterfaceFace<vst3::IEventListVtbl, EventList>;

// Entries are matched by position, so their order must follow the table type.
const vst3::IEventListVtbl EventList::kVtbl = {
    &Self::queryOwn<vst3::IEventList_iid>,
    &Self::addRefSlot,
    &Self::releaseSlot,
    &EventList::getEventCount,
    &EventList::getEvent,
    &EventList::addEvent,
};

// A zero or negative capacity gives no slots, and add() then refuses every event.
EventList::EventList(int32_t capacity)
    : face_{&kVtbl, this}, events_(size_t(capacity > 0 ? capacity : 0), vst3::Event{}) {}

ObjectRef<EventList> EventList::create(int32_t capacity) {
  return ObjectRef<EventList>(new EventList(capacity));
}

bool EventList::add(const vst3::Event& e) {
  if (size_t(count_) >= events_.size()) return false;
  events_[size_t(count_++)] = e;
  return true;
}

int32_t EventList::getEventCount(void* self) { return self ? Self::from(self)->count_ : 0; }

vst3::tresult EventList::getEvent(void* self, int32_t index, vst3::Event* e) {
  if (self == nullptr || e == nullptr) return vst3::kInvalidArgument;
  EventList* l = Self::from(self);
  // Checked against count_, not the capacity: slots past it may hold events from before clear().
  if (index < 0 || index >= l->count_) return vst3::kInvalidArgument;
  *e = l->events_[size_t(index)];
  return vst3::kResultOk;
}

vst3::tresult EventList::addEvent(void* self, vst3::Event* e) {
  if (self == nullptr || e == nullptr) return vst3::kInvalidArgument;
  return Self::from(self)->add(*e) ? vst3::kResultOk : vst3::kResultFalse;
}

}  // namespace host
