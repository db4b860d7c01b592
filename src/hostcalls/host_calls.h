// Calls into host objects through their function tables: the host-data
// accessors the core's processing path and controller read the host with,
// and the byte-stream calls under its stream wrapper. They depend on the ABI
// declarations only, so the core and any format layer can sit above them.
#pragma once

#include <cstdint>

#include "vst3/base.h"

// --- host-data accessors ---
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
