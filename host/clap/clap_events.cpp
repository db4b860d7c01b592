/*
 * Keeps variable-sized events back to back in one fixed block, with a second vector holding where
 * each begins. Two C tables, input_ and output_, point back at the list through ctx, so a plug-in
 * reads and pushes by way of the same at and push that the host uses. The two functions at the end
 * build records whose header.size covers the whole struct, which push relies on when it copies.
 */
#include "host/clap/clap_events.h"

#include <cstring>

namespace host {

// The byte capacity is rounded up to whole units: 20 bytes give (20 + 7) / 8 = 3 units, or 24
// bytes. Reserving the offsets up front keeps push from allocating. With 0 and 0 every push is
// refused.
ClapEventList::ClapEventList(size_t capacityBytes, uint32_t maxEvents)
    : store_((capacityBytes + 7) / 8), maxEvents_(maxEvents) {
  offsets_.reserve(maxEvents);
  input_.ctx = this;
  input_.size = listSize;
  input_.get = listGet;
  output_.ctx = this;
  output_.try_push = listPush;
}

bool ClapEventList::push(const clap::event_header* event) {
  if (event == nullptr || event->size < sizeof(clap::event_header)) return false;
  const size_t units = (static_cast<size_t>(event->size) + 7) / 8;
  // used_ never exceeds the store, so the subtraction cannot wrap. A 20-byte event needs 3 units
  // and is refused when 2 are left.
  if (offsets_.size() >= maxEvents_ || units > store_.size() - used_) return false;
  // Compares with the previous event only and still stores the late one: times 10, 5, 7 count
  // once, for the 5.
  if (!offsets_.empty() && event->time < at(size() - 1)->time) ++outOfOrder_;
  std::memcpy(store_.data() + used_, event, event->size);
  offsets_.push_back(used_);
  used_ += units;
  return true;
}

const clap::event_header* ClapEventList::at(uint32_t index) const {
  if (index >= offsets_.size()) return nullptr;
  // The store never reallocates, so this pointer survives later pushes; after clear the next
  // pushes overwrite what it points to.
  return reinterpret_cast<const clap::event_header*>(store_.data() + offsets_[index]);
}

void ClapEventList::clear() {
  offsets_.clear();
  used_ = 0;
  outOfOrder_ = 0;
}

uint32_t ClapEventList::listSize(const clap::input_events* list) {
  return list != nullptr ? static_cast<const ClapEventList*>(list->ctx)->size() : 0;
}

const clap::event_header* ClapEventList::listGet(const clap::input_events* list, uint32_t index) {
  return list != nullptr ? static_cast<const ClapEventList*>(list->ctx)->at(index) : nullptr;
}

bool ClapEventList::listPush(const clap::output_events* list, const clap::event_header* event) {
  return list != nullptr && static_cast<ClapEventList*>(list->ctx)->push(event);
}

clap::event_param_value paramValueEvent(uint32_t time, clap::id paramId, double value,
                                        uint32_t flags) {
  clap::event_param_value e{};
  e.header = {sizeof e, time, clap::CORE_EVENT_SPACE_ID, clap::EVENT_PARAM_VALUE, flags};
  e.param_id = paramId;
  e.cookie = nullptr;
  // In CLAP -1 is the wildcard, so the change applies to the whole parameter and not to one note,
  // port, channel or key.
  e.note_id = -1;
  e.port_index = -1;
  e.channel = -1;
  e.key = -1;
  e.value = value;
  return e;
}

clap::event_param_gesture paramGestureEvent(uint32_t time, clap::id paramId, bool begin) {
  clap::event_param_gesture e{};
  const uint16_t type = begin ? clap::EVENT_PARAM_GESTURE_BEGIN : clap::EVENT_PARAM_GESTURE_END;
  e.header = {sizeof e, time, clap::CORE_EVENT_SPACE_ID, type, 0};
  e.param_id = paramId;
  return e;
}

}  // namespace host
