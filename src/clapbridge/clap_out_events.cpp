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
  const uint32_t used = head_.load(std::memory_order_relaxed) - tail_.load(std::memory_order_acquire);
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

void outEvents::attach(param::Registry* registry, uint32_t selectorId, bool hasSelector) {
  const int32_t n = registry != nullptr ? registry->Count() : 0;
  params_.clear();
  for (int32_t i = 0; i < n; ++i) params_.push_back(registry->GetByIndex(i));
  selectorId_ = selectorId;
  hasSelector_ = hasSelector;
  const size_t count = params_.size();
  before_ = std::make_unique<std::atomic<uint64_t>[]>(count);
  loaded_ = std::make_unique<std::atomic<bool>[]>(count);
  queue_.reserve(kQueueCapacity, static_cast<uint32_t>(count));
}

void outEvents::setHost(const clap::host* host, const clap::host_params* hostParams) {
  host_ = host;
  hostParams_ = hostParams;
}

param::Parameter* outEvents::lookup(uint32_t id) const {
  for (param::Parameter* p : params_) {
    if (p != nullptr && p->ID == id) return p;
  }
  return nullptr;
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
  if (const param::Parameter* p = lookup(id)) (void)queue_.value(id, p->Denormalize(normalized));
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
  bool any = false;
  for (size_t i = 0; i < params_.size(); ++i) {
    const param::Parameter* p = params_[i];
    if (p == nullptr || (hasSelector_ && p->ID == selectorId_)) continue;
    const uint64_t now = std::bit_cast<uint64_t>(p->GetNormalized());
    if (now == before_[i].load(std::memory_order_relaxed)) continue;
    loaded_[i].store(true, std::memory_order_relaxed);
    any = true;
  }
  if (any) anyLoaded_.store(true, std::memory_order_release);
}

void outEvents::emit(const clap::output_events* out) {
  if (!queue_.drain(out)) return;
  if (!anyLoaded_.exchange(false, std::memory_order_acquire)) return;
  if (out == nullptr || out->try_push == nullptr) {
    anyLoaded_.store(true, std::memory_order_relaxed);
    return;
  }
  for (size_t i = 0; i < params_.size(); ++i) {
    // Taken before the push, so a load marking it meanwhile is not lost.
    if (!loaded_[i].exchange(false, std::memory_order_relaxed)) continue;
    // The value now, not the one the program set: a later change in the
    // same block is what the host must show.
    clap::event_param_value ev{};
    ev.header = {sizeof ev, 0, clap::CORE_EVENT_SPACE_ID, clap::EVENT_PARAM_VALUE,
                 clap::EVENT_DONT_RECORD};
    ev.param_id = params_[i]->ID;
    ev.cookie = nullptr;
    ev.note_id = -1;
    ev.port_index = -1;
    ev.channel = -1;
    ev.key = -1;
    ev.value = params_[i]->GetPlain();
    if (!out->try_push(out, &ev.header)) {
      loaded_[i].store(true, std::memory_order_relaxed);
      anyLoaded_.store(true, std::memory_order_relaxed);
      return;
    }
  }
}

}  // namespace clapbridge
