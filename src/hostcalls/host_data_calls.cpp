// Host-data accessors: the only place the core's data reaches host objects'
// function tables. Every call checks the object, its table and the slot.
#include <cstring>

#include "hostcalls/host_calls.h"
#include "vst3/controller_interfaces.h"
#include "vst3/event_interfaces.h"
#include "vst3/processor_interfaces.h"

namespace tarnic {
namespace {

// The table of obj when obj and its table exist.
template <class T>
auto tableOf(T* obj) -> decltype(obj->vtbl) {
  // Covers the object and its table only; each caller still has to test the slot it is about to
  // call.
  return obj != nullptr ? obj->vtbl : nullptr;
}

}  // namespace

int32_t getParameterChangeCount(vst3::IParameterChanges* changes) {
  auto* t = tableOf(changes);
  // A count of 0 lets a caller's loop over the changes simply not run.
  if (t == nullptr || t->getParameterCount == nullptr) return 0;
  return t->getParameterCount(changes);
}

vst3::IParamValueQueue* getParameterData(vst3::IParameterChanges* changes, int32_t index) {
  auto* t = tableOf(changes);
  if (t == nullptr || t->getParameterData == nullptr) return nullptr;
  // The index goes to the host unchecked, and the host may itself answer null. Passing that null
  // on to getPointCount gives 0, so the accessors can be chained without a test in between.
  return t->getParameterData(changes, index);
}

uint32_t getParameterId(vst3::IParamValueQueue* queue) {
  auto* t = tableOf(queue);
  // 0 can also be a real parameter id, so this answer alone does not show that the queue is
  // missing.
  if (t == nullptr || t->getParameterId == nullptr) return 0;
  return t->getParameterId(queue);
}

int32_t getPointCount(vst3::IParamValueQueue* queue) {
  auto* t = tableOf(queue);
  if (t == nullptr || t->getPointCount == nullptr) return 0;
  return t->getPointCount(queue);
}

vst3::tresult getPoint(vst3::IParamValueQueue* queue, int32_t index, int32_t* sampleOffset,
                       double* value) {
  auto* t = tableOf(queue);
  if (t == nullptr || t->getPoint == nullptr || sampleOffset == nullptr || value == nullptr) {
    return vst3::kResultFalse;
  }
  // The host writes to a local first, so a failed call leaves the caller's value as it was even if
  // the host stored something. The sample offset has no such buffer and may change on failure.
  double local = 0;
  vst3::tresult r = t->getPoint(queue, index, sampleOffset, &local);
  if (r == vst3::kResultOk) *value = local;
  return r;
}

int32_t getEventCount(vst3::IEventList* list) {
  auto* t = tableOf(list);
  if (t == nullptr || t->getEventCount == nullptr) return 0;
  return t->getEventCount(list);
}

vst3::tresult getEvent(vst3::IEventList* list, int32_t index, vst3::Event* event) {
  auto* t = tableOf(list);
  if (t == nullptr || t->getEvent == nullptr || event == nullptr) return vst3::kResultFalse;
  return t->getEvent(list, index, event);
}

// Without an event there is no type; answer one that no note conversion
// accepts, so a caller drops it.
uint16_t getEventType(const vst3::Event* event) {
  return event != nullptr ? event->type : vst3::Event::kDataEvent;
}

const vst3::NoteOnEvent* getNoteOnEvent(const vst3::Event* event) {
  // The event's type is not looked at, so the result is meaningful only after getEventType has
  // said note-on. It points into the event and lives no longer than it.
  return event != nullptr ? &event->noteOn : nullptr;
}

const vst3::NoteOffEvent* getNoteOffEvent(const vst3::Event* event) {
  // As with note-on, the caller checks the type first.
  return event != nullptr ? &event->noteOff : nullptr;
}

float** getChannelBuffers32(vst3::AudioBusBuffers* bus) {
  return bus != nullptr ? bus->channelBuffers32 : nullptr;
}

void addOutputNote(vst3::IEventList* list, int32_t sampleOffset, uint8_t channel, uint8_t pitch,
                   uint8_t velocity, int32_t noteOn) {
  auto* t = tableOf(list);
  if (t == nullptr || t->addEvent == nullptr) return;
  vst3::Event e;
  std::memset(&e, 0, sizeof(e));  // bus 0, no tuning, no length
  e.sampleOffset = sampleOffset;
  // 127 becomes 1 and 64 about 0.504. Nothing is clamped, so a velocity above 127 would give more
  // than 1.
  float v = static_cast<float>(velocity) / 127.0f;
  if (noteOn != 0) {
    e.type = vst3::Event::kNoteOnEvent;
    e.noteOn.channel = channel;
    e.noteOn.pitch = pitch;
    e.noteOn.velocity = v;
    // In VST3 -1 means that the note has no id; the 0 left by the memset would count as one.
    e.noteOn.noteId = -1;
  } else {
    e.type = vst3::Event::kNoteOffEvent;
    e.noteOff.channel = channel;
    e.noteOff.pitch = pitch;
    e.noteOff.velocity = v;
    e.noteOff.noteId = -1;
  }
  // The event lives on this stack frame, so the pointer is good only during the call. The host's
  // result is ignored.
  t->addEvent(list, &e);
}

vst3::tresult componentHandler_beginEdit(vst3::IComponentHandler* handler, uint32_t id) {
  auto* t = tableOf(handler);
  // The VST3 edit calls form a bracket: beginEdit, any number of performEdit, then endEdit, all
  // with the same id.
  if (t == nullptr || t->beginEdit == nullptr) return vst3::kResultFalse;
  return t->beginEdit(handler, id);
}

vst3::tresult componentHandler_performEdit(vst3::IComponentHandler* handler, uint32_t id,
                                           double normalized) {
  auto* t = tableOf(handler);
  if (t == nullptr || t->performEdit == nullptr) return vst3::kResultFalse;
  return t->performEdit(handler, id, normalized);
}

vst3::tresult componentHandler_endEdit(vst3::IComponentHandler* handler, uint32_t id) {
  auto* t = tableOf(handler);
  if (t == nullptr || t->endEdit == nullptr) return vst3::kResultFalse;
  return t->endEdit(handler, id);
}

void componentHandler_latencyChanged(vst3::IComponentHandler* handler) {
  auto* t = tableOf(handler);
  if (t == nullptr || t->restartComponent == nullptr) return;
  // The flag tells the host that the latency has changed, so that it asks for the new value.
  t->restartComponent(handler, vst3::kLatencyChanged);
}

vst3::tresult componentHandler_setDirty(vst3::IComponentHandler* handler) {
  auto* t = tableOf(handler);
  if (t == nullptr || t->queryInterface == nullptr) return vst3::kNotImplemented;
  void* obj = nullptr;
  // The extended interface is optional in a host, so a refusal is an ordinary outcome. On success
  // the query hands over a reference that this function must give back.
  if (t->queryInterface(handler, vst3::IComponentHandler2_iid.bytes, &obj) != vst3::kResultOk ||
      obj == nullptr) {
    return vst3::kNotImplemented;
  }
  auto* h2 = static_cast<vst3::IComponentHandler2*>(obj);
  vst3::tresult r = vst3::kNotImplemented;
  if (h2->vtbl != nullptr && h2->vtbl->setDirty != nullptr) r = h2->vtbl->setDirty(h2, 1);
  // The release comes after setDirty because it may end the object's life, and it runs whether or
  // not setDirty exists or succeeds.
  if (h2->vtbl != nullptr && h2->vtbl->release != nullptr) h2->vtbl->release(h2);
  return r;
}

void funknown_addRef(void* object) {
  // The cast from void* checks nothing: object must be null or an interface pointer whose layout
  // starts as FUnknown does.
  auto* o = static_cast<vst3::FUnknown*>(object);
  auto* t = tableOf(o);
  if (t != nullptr && t->addRef != nullptr) t->addRef(o);
}

void funknown_release(void* object) {
  auto* o = static_cast<vst3::FUnknown*>(object);
  auto* t = tableOf(o);
  // Each release balances one reference taken earlier; after the last one the object may be gone,
  // so the caller must not use the pointer again.
  if (t != nullptr && t->release != nullptr) t->release(o);
}

}  // namespace tarnic
