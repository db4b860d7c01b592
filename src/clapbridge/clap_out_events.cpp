#include "clapbridge/clap_out_events.h"

#include <algorithm>
#include <bit>

#include "framework/param/parameter.h"
#include "framework/param/registry.h"

namespace clapbridge {

void outEventQueue::reserve(uint32_t capacity, uint32_t maxOpen) {
  const uint32_t size = std::bit_ceil(std::max<uint32_t>(capacity, 4));
  ring_ = std::make_unique<item[]>(size);
  mask_ = size - 1;
  // Every open gesture holds a slot for its end, and a begin needs one
  // more: never more open gestures than the ring can end.
  maxOpen_ = std::min(maxOpen, size - 1);
  open_.clear();
  open_.reserve(maxOpen_);
}

uint32_t outEventQueue::freeSlots() const {
  // The consumer only ever frees slots, so this is a lower bound.
  const uint32_t used =
      head_.load(std::memory_order_relaxed) - tail_.load(std::memory_order_acquire);
  return mask_ + 1 - used;
}

void outEventQueue::put(const item& e) {
  const uint32_t head = head_.load(std::memory_order_relaxed);
  ring_[head & mask_] = e;
  head_.store(head + 1, std::memory_order_release);
}

bool outEventQueue::begin(clap::id id) {
  if (ring_ == nullptr || open_.size() >= maxOpen_) return false;
  if (std::find(open_.begin(), open_.end(), id) != open_.end()) return false;
  if (freeSlots() < open_.size() + 2) return false;
  put({0, id, clap::EVENT_PARAM_GESTURE_BEGIN});
  open_.push_back(id);
  return true;
}

bool outEventQueue::value(clap::id id, double plain) {
  if (ring_ == nullptr || freeSlots() < open_.size() + 1) return false;
  put({plain, id, clap::EVENT_PARAM_VALUE});
  return true;
}

bool outEventQueue::end(clap::id id) {
  auto it = std::find(open_.begin(), open_.end(), id);
  if (it == open_.end()) return false;
  open_.erase(it);
  put({0, id, clap::EVENT_PARAM_GESTURE_END});  // its slot was held since the begin
  return true;
}

bool outEventQueue::drain(const clap::output_events* out) {
  if (ring_ == nullptr) return true;
  uint32_t tail = tail_.load(std::memory_order_relaxed);
  const uint32_t head = head_.load(std::memory_order_acquire);
  if (tail == head) return true;
  if (out == nullptr || out->try_push == nullptr) return false;
  for (; tail != head; ++tail) {
    const item& e = ring_[tail & mask_];
    bool taken;
    if (e.type == clap::EVENT_PARAM_VALUE) {
      clap::event_param_value ev{};
      ev.header = {sizeof ev, 0, clap::CORE_EVENT_SPACE_ID, clap::EVENT_PARAM_VALUE, 0};
      ev.param_id = e.id;
      ev.cookie = nullptr;
      ev.note_id = -1;
      ev.port_index = -1;
      ev.channel = -1;
      ev.key = -1;
      ev.value = e.value;
      taken = out->try_push(out, &ev.header);
    } else {
      clap::event_param_gesture ev{};
      ev.header = {sizeof ev, 0, clap::CORE_EVENT_SPACE_ID, e.type, 0};
      ev.param_id = e.id;
      taken = out->try_push(out, &ev.header);
    }
    if (!taken) break;
  }
  tail_.store(tail, std::memory_order_release);
  return tail == head;
}

bool outEventQueue::empty() const {
  return ring_ == nullptr ||
         head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_relaxed);
}

void outEvents::attach(param::Registry* registry, uint32_t selectorId, bool hasSelector) {
  const int32_t n = registry != nullptr ? registry->Count() : 0;
  params_.clear();
  for (int32_t i = 0; i < n; ++i) params_.push_back(registry->GetByIndex(i));
  selectorId_ = selectorId;
  hasSelector_ = hasSelector;
  const size_t count = params_.size();
  before_ = std::make_unique<std::atomic<uint64_t>[]>(count);
  pending_ = std::make_unique<std::atomic<uint8_t>[]>(count);
  queue_.reserve(kQueueCapacity, static_cast<uint32_t>(count));
}

void outEvents::setHost(const clap::host* host, const clap::host_params* hostParams) {
  host_ = host;
  hostParams_ = hostParams;
}

int32_t outEvents::indexOf(uint32_t id) const {
  for (size_t i = 0; i < params_.size(); ++i) {
    if (params_[i] != nullptr && params_[i]->ID == id) return static_cast<int32_t>(i);
  }
  return -1;
}

void outEvents::mark(size_t index, uint8_t why) {
  // Release: whoever takes the mark sees the value that caused it.
  pending_[index].fetch_or(why, std::memory_order_release);
  anyPending_.store(true, std::memory_order_release);
}

void outEvents::requestFlush() const {
  if (hostParams_ != nullptr && hostParams_->request_flush != nullptr) {
    hostParams_->request_flush(host_);
  }
}

void outEvents::BeginEdit(uint32_t id) {
  (void)queue_.begin(id);
  requestFlush();
}

void outEvents::PerformEdit(uint32_t id, double normalized) {
  const int32_t i = indexOf(id);
  if (i >= 0) {
    const size_t index = static_cast<size_t>(i);
    if (!queue_.value(id, params_[index]->Denormalize(normalized))) mark(index, kDropped);
  }
  requestFlush();
}

void outEvents::EndEdit(uint32_t id) {
  (void)queue_.end(id);
  requestFlush();
}

void outEvents::ProgramLoading() {
  for (size_t i = 0; i < params_.size(); ++i) {
    const double v = params_[i] != nullptr ? params_[i]->GetNormalized() : 0;
    before_[i].store(std::bit_cast<uint64_t>(v), std::memory_order_relaxed);
  }
}

void outEvents::ProgramLoaded() {
  for (size_t i = 0; i < params_.size(); ++i) {
    const param::Parameter* p = params_[i];
    if (p == nullptr || (hasSelector_ && p->ID == selectorId_)) continue;
    const uint64_t now = std::bit_cast<uint64_t>(p->GetNormalized());
    if (now != before_[i].load(std::memory_order_relaxed)) mark(i, kLoaded);
  }
}

void outEvents::emit(const clap::output_events* out) {
  if (!queue_.drain(out)) return;
  // A plain load first: most calls have nothing marked, and need no
  // read-modify-write for it.
  if (!anyPending_.load(std::memory_order_relaxed)) return;
  if (!anyPending_.exchange(false, std::memory_order_acquire)) return;
  if (out == nullptr || out->try_push == nullptr) {
    anyPending_.store(true, std::memory_order_relaxed);
    return;
  }
  for (size_t i = 0; i < params_.size(); ++i) {
    // Taken before the push, so a mark made meanwhile is not lost.
    const uint8_t why = pending_[i].exchange(0, std::memory_order_acquire);
    if (why == 0) continue;
    // The value now, not the one the program or the edit set: a later
    // change is what the host must show. A value the host would not have
    // had but for a dropped edit is the user's, and may be recorded.
    const double now = params_[i]->GetPlain();
    // An edit queued since the drain is older than `now` or equal to it:
    // sent after `now`, it would leave the host showing an older value.
    // It goes first, at the next call.
    if (!queue_.empty()) {
      mark(i, why);
      return;
    }
    clap::event_param_value ev{};
    ev.header = {sizeof ev, 0, clap::CORE_EVENT_SPACE_ID, clap::EVENT_PARAM_VALUE,
                 (why & kLoaded) != 0 ? clap::EVENT_DONT_RECORD : 0};
    ev.param_id = params_[i]->ID;
    ev.cookie = nullptr;
    ev.note_id = -1;
    ev.port_index = -1;
    ev.channel = -1;
    ev.key = -1;
    ev.value = now;
    if (!out->try_push(out, &ev.header)) {
      mark(i, why);
      return;
    }
  }
}

}  // namespace clapbridge
