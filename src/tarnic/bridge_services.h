// The bridge services the core calls: making ABI objects for core instances
// and calling host interfaces. Defined by the bridge library.
#pragma once

#include <cstdint>

#include "vst3/base.h"
#include "vst3/component.h"

namespace tarnic {

using Handle = uintptr_t;

// Makes the component object for a registered handle (one reference, owned
// by the caller), or null.
vst3::IComponent* createComponent(Handle handle);

}  // namespace tarnic

// --- host-data accessors (component) ---
// Each reaches one host method and is null-safe: a missing object, table or
// slot gives the neutral value shown. The process-data ones and
// addOutputNote run on the audio thread: no allocation, no lock.
namespace vst3 {
struct IParameterChanges;
struct IParamValueQueue;
struct IEventList;
struct Event;
struct NoteOnEvent;
struct NoteOffEvent;
struct AudioBusBuffers;
struct IComponentHandler;
}  // namespace vst3

namespace tarnic {

int32_t getParameterChangeCount(vst3::IParameterChanges* changes);                          // 0
vst3::IParamValueQueue* getParameterData(vst3::IParameterChanges* changes, int32_t index);  // null
uint32_t getParameterId(vst3::IParamValueQueue* queue);                                     // 0
int32_t getPointCount(vst3::IParamValueQueue* queue);                                       // 0
// The value is stored only when the host answers kResultOk; kResultFalse for a
// missing queue or a null output pointer.
vst3::tresult getPoint(vst3::IParamValueQueue* queue, int32_t index, int32_t* sampleOffset,
                       double* value);
int32_t getEventCount(vst3::IEventList* list);                                      // 0
vst3::tresult getEvent(vst3::IEventList* list, int32_t index, vst3::Event* event);  // kResultFalse
uint16_t getEventType(const vst3::Event* event);                      // kDataEvent (not a note)
const vst3::NoteOnEvent* getNoteOnEvent(const vst3::Event* event);    // null
const vst3::NoteOffEvent* getNoteOffEvent(const vst3::Event* event);  // null
float** getChannelBuffers32(vst3::AudioBusBuffers* bus);              // may be null
// Sends a note on bus 0 (velocity / 127); nothing when the list cannot take it.
void addOutputNote(vst3::IEventList* list, int32_t sampleOffset, uint8_t channel, uint8_t pitch,
                   uint8_t velocity, int32_t noteOn);

vst3::tresult componentHandler_beginEdit(vst3::IComponentHandler* handler, uint32_t id);
vst3::tresult componentHandler_performEdit(vst3::IComponentHandler* handler, uint32_t id,
                                           double normalized);
vst3::tresult componentHandler_endEdit(vst3::IComponentHandler* handler, uint32_t id);
void componentHandler_latencyChanged(vst3::IComponentHandler* handler);
// setDirty(true) through IComponentHandler2; kNotImplemented without it.
vst3::tresult componentHandler_setDirty(vst3::IComponentHandler* handler);
void funknown_addRef(void* object);
void funknown_release(void* object);

}  // namespace tarnic
// --- end host-data accessors ---

// ===== host byte streams (vst3) =====
// Each calls the named IBStream method and returns its tresult. Out-pointers
// may be null. A stream without a table or slot answers kNotImplemented.
namespace vst3 {
struct IBStream;
}  // namespace vst3

namespace tarnic {

vst3::tresult stream_read(vst3::IBStream* stream, void* buffer, int32_t numBytes,
                          int32_t* numBytesRead);
vst3::tresult stream_write(vst3::IBStream* stream, const void* buffer, int32_t numBytes,
                           int32_t* numBytesWritten);
vst3::tresult stream_seek(vst3::IBStream* stream, int64_t pos, int32_t mode, int64_t* result);
vst3::tresult stream_tell(vst3::IBStream* stream, int64_t* pos);

}  // namespace tarnic
// ===== end of host byte streams =====

// ===== plug view services (view) =====
// What the core's view bridge asks of the ABI layer's plug view. UI thread
// only. `view` is the IPlugView face the core received at creation.
namespace vst3 {
struct IPlugView;
struct ITimerHandler;
struct ViewRect;
}  // namespace vst3

namespace tarnic {

// frame.resizeView(view, rect) holding a reference on the frame and on the
// view for the call, so the host may release the view inside it; the host's
// result, or kResultFalse without a frame.
vst3::tresult requestPlugViewResize(vst3::IPlugView* view, const vst3::ViewRect& rect);
// A timer registered with the run loop of the view's frame that ticks
// CorePlugViewTimerTick(id) every `milliseconds`; null when the frame has no
// run loop or the loop refuses. The caller owns it until stopPlugViewTimer.
vst3::ITimerHandler* startPlugViewTimer(vst3::IPlugView* view, Handle id, uint64_t milliseconds);
// Unregisters the timer and lets go of it; a later tick from the host does
// nothing. Once per started timer; safe from inside its own tick.
void stopPlugViewTimer(vst3::ITimerHandler* timer);

}  // namespace tarnic
// ===== end of plug view services =====
