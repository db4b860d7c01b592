// The ITimerHandler the view registers with the host's Linux run loop. It
// carries only the core's tick handle, cleared when the timer stops, so a
// tick the host delivers late does nothing.
#include <new>

#include "bridge/plug_view.h"
#include "hostcalls/host_calls.h"
#include "tarnic/format_layer/core_entries.h"

namespace bridge {
namespace {

// Handler and timer are the same address: startPlugViewTimer hands out the PlugViewTimer itself as
// an ITimerHandler, which requires iface to stay its first member.
PlugViewTimer* timerOf(void* self) { return static_cast<PlugViewTimer*>(self); }

uint32_t timer_add_ref(void* self) {
  // fetch_add returns the count before the addition, hence the plus one. Relaxed order is enough
  // because the caller already holds a reference.
  return static_cast<uint32_t>(timerOf(self)->references.fetch_add(1, std::memory_order_relaxed) +
                               1);
}

uint32_t timer_release(void* self) {
  PlugViewTimer* t = timerOf(self);
  // Release order publishes this thread's writes and acquire order lets the last releaser see them
  // before the delete. A count of 1 gives left == 0 and frees the timer.
  int32_t left = t->references.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (left == 0) delete t;
  return static_cast<uint32_t>(left);
}

vst3::tresult timer_query_interface(void* self, const uint8_t* iid, void** obj) {
  // The output is cleared before the id is examined, so a refused query leaves null rather than a
  // stale pointer.
  if (obj == nullptr) return vst3::kInvalidArgument;
  *obj = nullptr;
  if (iid == nullptr) return vst3::kInvalidArgument;
  if (!vst3::iidEqual(iid, vst3::FUnknown_iid) && !vst3::iidEqual(iid, vst3::ITimerHandler_iid)) {
    return vst3::kNoInterface;
  }
  // This reference belongs to the caller, who must release it.
  timer_add_ref(self);
  *obj = self;
  return vst3::kResultOk;
}

void timer_tick(void* self) {
  PlugViewTimer* t = timerOf(self);
  // Read once: the handle checked is the handle ticked.
  const tarnic::Handle id = t->id;
  // Zero marks a timer that was stopped or whose registration failed.
  if (id == 0) return;
  // The tick may stop this very timer, which drops the creation reference.
  timer_add_ref(t);
  tarnic::CorePlugViewTimerTick(id);
  // If the tick stopped this timer, the count went 1, 2, 1 and drops to 0 here, deleting it; t
  // must not be used after this line.
  timer_release(t);
}

}  // namespace

const vst3::ITimerHandlerVtbl timer_vtable = {
    .queryInterface = timer_query_interface,
    .addRef = timer_add_ref,
    .release = timer_release,
    .onTimer = timer_tick,
};

// Returns a handler holding one creation reference, to be given back through stopPlugViewTimer.
// Null means that there is no frame or run loop, that memory ran out or that the host refused the
// timer.
vst3::ITimerHandler* startPlugViewTimer(vst3::IPlugView* face, tarnic::Handle id,
                                        uint64_t milliseconds) {
  vst3::IPlugFrame* frame = viewOf(face)->frame;
  if (frame == nullptr || frame->vtbl == nullptr || frame->vtbl->queryInterface == nullptr) {
    return nullptr;
  }
  void* found = nullptr;
  // A successful query hands over a reference on the run loop. Each failure path below releases
  // it; on success the timer keeps it until the stop.
  if (frame->vtbl->queryInterface(frame, vst3::IRunLoop_iid.bytes, &found) != vst3::kResultOk ||
      found == nullptr) {
    return nullptr;
  }
  auto* loop = static_cast<vst3::IRunLoop*>(found);
  auto* timer = new (std::nothrow) PlugViewTimer{};
  if (timer == nullptr) {
    tarnic::funknown_release(loop);
    return nullptr;
  }
  // All fields are filled before registerTimer, since the host may call the handler as soon as it
  // knows it.
  timer->iface = &timer_vtable;
  timer->loop = loop;
  timer->references.store(1, std::memory_order_relaxed);
  timer->id = id;
  auto* handler = reinterpret_cast<vst3::ITimerHandler*>(timer);
  if (loop->vtbl == nullptr || loop->vtbl->registerTimer == nullptr ||
      loop->vtbl->registerTimer(loop, handler, milliseconds) != vst3::kResultOk) {
    // Clearing the id first silences the object in case the host kept a reference despite refusing
    // the registration.
    timer->id = 0;
    timer_vtable.release(timer);
    tarnic::funknown_release(loop);
    return nullptr;
  }
  return handler;
}

// Undoes startPlugViewTimer. Null is accepted, and so is a timer whose loop is already cleared,
// provided the object is still alive.
void stopPlugViewTimer(vst3::ITimerHandler* handler) {
  auto* timer = reinterpret_cast<PlugViewTimer*>(handler);
  if (timer == nullptr || timer->loop == nullptr) return;
  // Cleared before the host is called, so a tick arriving during unregistration finds 0 and
  // returns.
  timer->id = 0;
  vst3::IRunLoop* loop = timer->loop;
  // Detaching the loop first makes a nested stop return at the check above instead of releasing
  // both references twice.
  timer->loop = nullptr;
  if (loop->vtbl != nullptr && loop->vtbl->unregisterTimer != nullptr) {
    loop->vtbl->unregisterTimer(loop, handler);
  }
  tarnic::funknown_release(loop);
  // The creation reference goes last, because unregisterTimer still needs a live handler.
  // Afterwards the object survives only while someone else, such as a running tick, holds it.
  timer_vtable.release(timer);
}

}  // namespace bridge
