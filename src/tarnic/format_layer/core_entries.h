// The core entries the bridge calls. Each installs the fatal-error guard,
// looks the instance up by handle without a lock and forwards to the core.
// Results: 0 for success and 1 for failure unless noted.
#pragma once

#include <cstdint>

#include "vst3/base.h"
#include "vst3/component_interfaces.h"

namespace vst3 {
struct PClassInfo2;
struct PClassInfoW;
}  // namespace vst3

namespace tarnic {

using Handle = uintptr_t;

// --- factory ---
void CoreGetFactoryInfo(char* vendor, char* url, char* email, int32_t* flags);
int32_t CoreCountClasses();
vst3::tresult CoreGetClassInfo(int32_t index, uint8_t* cid, int32_t* cardinality, char* category,
                               char* name);
// The extended records of IPluginFactory2 and IPluginFactory3, filled into a
// record the caller has zeroed; kResultFalse for an index out of range.
vst3::tresult CoreGetClassInfo2(int32_t index, vst3::PClassInfo2* info);
vst3::tresult CoreGetClassInfoUnicode(int32_t index, vst3::PClassInfoW* info);
// The new component object's IComponent face with one reference, or null.
vst3::IComponent* CoreCreateInstance(const uint8_t* cid);
class EditSink;  // format_layer/edit_sink.h
// A new instance of class `classIndex` (factory order) without any format
// layer's object: its handle, or 0. For a layer that makes its own object;
// CoreReleaseComponent ends it. With `edits`, the editor's begin, perform
// and end edit go there instead of to a component handler.
Handle CoreCreateHandle(int32_t classIndex, EditSink* edits = nullptr);
void CoreReleaseComponent(Handle handle);

// --- module entry ---
void tarnicModuleEntry();
void tarnicModuleExit();

// ===== controller, factory programs and MIDI mapping (edit controller) =====
}  // namespace tarnic
#include "support/error.h"
namespace vst3 {
struct IBStream;
struct IComponentHandler;
struct ParameterInfo;
struct ProgramListInfo;
}  // namespace vst3
namespace tarnic {

// Strings are VST3 String128 fields (128 UTF-16 units).
vst3::tresult CoreEditControllerSetComponentState(Handle h, vst3::IBStream* stream);
vst3::tresult CoreEditControllerSetState(Handle h, vst3::IBStream* stream);
vst3::tresult CoreEditControllerGetState(Handle h, vst3::IBStream* stream);
int32_t CoreEditControllerGetParameterCount(Handle h);  // 0 for an unknown handle
vst3::tresult CoreEditControllerGetParameterInfo(Handle h, int32_t index,
                                                 vst3::ParameterInfo* info);
vst3::tresult CoreEditControllerGetParamStringByValue(Handle h, uint32_t id, char16_t* string,
                                                      double value);
vst3::tresult CoreEditControllerGetParamValueByString(Handle h, uint32_t id, const char16_t* string,
                                                      double* value);
// Unknown handle or id: the input comes back unchanged.
double CoreEditControllerNormalizedParamToPlain(Handle h, uint32_t id, double value);
double CoreEditControllerPlainParamToNormalized(Handle h, uint32_t id, double plain);
double CoreEditControllerGetParamNormalized(Handle h, uint32_t id);  // 0 when unknown
vst3::tresult CoreEditControllerSetParamNormalized(Handle h, uint32_t id, double value);
vst3::tresult CoreEditControllerSetComponentHandler(Handle h, vst3::IComponentHandler* handler);

int32_t CoreFactoryProgramListCount(Handle h);  // 1 with factory programs, else 0
vst3::tresult CoreFactoryProgramListInfo(Handle h, vst3::ProgramListInfo* info);
vst3::tresult CoreFactoryProgramName(Handle h, int32_t listId, int32_t programIndex,
                                     char16_t* name);

int32_t CoreHasMIDIControllerMapping(Handle h);  // 1 when the processor maps controllers
vst3::tresult CoreGetMIDIControllerAssignment(Handle h, int32_t busIndex, int16_t channel,
                                              int16_t controller, uint32_t* id);

// Notifications toward the host's component handler, kept in the instance's
// wrapper under handlerMu with one reference. Each takes its own reference
// under the read lock and calls the host outside it; without a handler they
// do nothing. The three edit notifications go to the instance's EditSink
// instead when it has one. Any thread; they lock (handlerMu), so not for the audio thread
// in the steady state.
struct componentWrapper;
// addRef the new handler, swap it in under the write lock, release the old
// one after it. Null releases the current handler.
void setComponentHandler(componentWrapper& w, vst3::IComponentHandler* handler);
// The current handler with one more reference (release with
// funknown_release), or null.
vst3::IComponentHandler* retainComponentHandler(const componentWrapper& w);
void notifyParamBeginEdit(const componentWrapper& w, uint32_t id);
void notifyParamPerformEdit(const componentWrapper& w, uint32_t id, double normalized);
void notifyParamEndEdit(const componentWrapper& w, uint32_t id);
// restartComponent(kLatencyChanged).
void notifyLatencyChanged(const componentWrapper& w);
// setDirty(true) through IComponentHandler2: success only on kResultOk;
// anything else (no handler, no IComponentHandler2) is ErrNotImplemented.
support::Error markEditorDirty(const componentWrapper& w);
// ===== end of controller block =====

}  // namespace tarnic

// ===== component lifecycle, buses and audio path (component) =====
namespace vst3 {
struct FUnknown;
struct BusInfo;
struct ProcessSetup;
struct ProcessData;
}  // namespace vst3
namespace tarnic {

vst3::tresult CoreComponentInitialize(Handle h, vst3::FUnknown* context);
vst3::tresult CoreComponentTerminate(Handle h);
// 16 zero bytes into classId; nothing for an unknown handle.
void CoreComponentGetControllerClassId(Handle h, uint8_t* classId);
vst3::tresult CoreComponentSetIoMode(Handle h, int32_t mode);
int32_t CoreComponentGetBusCount(Handle h, int32_t type, int32_t dir);  // 0 when unknown
vst3::tresult CoreComponentGetBusInfo(Handle h, int32_t type, int32_t dir, int32_t index,
                                      vst3::BusInfo* bus);
vst3::tresult CoreComponentActivateBus(Handle h, int32_t type, int32_t dir, int32_t index,
                                       bool state);
vst3::tresult CoreComponentSetActive(Handle h, bool state);
vst3::tresult CoreComponentSetState(Handle h, vst3::IBStream* stream);
vst3::tresult CoreComponentGetState(Handle h, vst3::IBStream* stream);

vst3::tresult CoreAudioSetBusArrangements(Handle h, uint64_t* inputs, int32_t numIns,
                                          uint64_t* outputs, int32_t numOuts);
vst3::tresult CoreAudioGetBusArrangement(Handle h, int32_t dir, int32_t index, uint64_t* arr);
vst3::tresult CoreAudioCanProcessSampleSize(Handle h, int32_t size);
uint32_t CoreAudioGetLatencySamples(Handle h);  // 0 when unknown
uint32_t CoreAudioGetTailSamples(Handle h);     // 0 when unknown
vst3::tresult CoreAudioSetupProcessing(Handle h, vst3::ProcessSetup* setup);
vst3::tresult CoreAudioSetProcessing(Handle h, bool state);
// Audio thread: lock-free lookup, no allocation.
vst3::tresult CoreAudioProcess(Handle h, vst3::ProcessData* data);
// Audio thread, not during process: the processor's signal state cleared,
// its parameter values kept (kResultOk); kResultFalse for a processor that
// cannot reset or an unknown handle. Lock-free lookup, no allocation. For
// formats with such a call; VST3 has none.
vst3::tresult CoreAudioReset(Handle h);
// ===== end of component block =====

}  // namespace tarnic

// ===== plug view (editor view bridge) =====
// `v` is a view handle from CoreEditControllerCreateView; a handle that does
// not hold a view is a fatal error, caught by the entry's guard (1, 0 or
// nothing). All on the host's UI thread. Input reaches the editor only
// while it is attached.
namespace vst3 {
struct IPlugView;
struct ViewRect;
}  // namespace vst3
namespace tarnic {

// A new view handle for the instance's editor, or 0 (no editor, or an
// initial size below 1 x 1). The core keeps `native` for resize and timer
// requests until CorePlugViewDestroy; *scalable is set to 1 for an editor
// that scales.
Handle CoreEditControllerCreateView(Handle h, vst3::IPlugView* native, uint8_t* scalable);
// The view's final release: a still-attached editor is removed, its timers
// stopped, the handle forgotten.
void CorePlugViewDestroy(Handle v);
vst3::tresult CorePlugViewSupportsPlatform(Handle v, const char* type);
// kInvalidArgument for a null parent or type.
vst3::tresult CorePlugViewAttach(Handle v, void* parent, const char* type);
vst3::tresult CorePlugViewRemove(Handle v);
vst3::tresult CorePlugViewGetSize(Handle v, vst3::ViewRect* rect);        // null rect: 2
vst3::tresult CorePlugViewResize(Handle v, vst3::ViewRect* rect);         // bad rect: 2
vst3::tresult CorePlugViewCanResize(Handle v);                            // 0: resizable
vst3::tresult CorePlugViewConstrainSize(Handle v, vst3::ViewRect* rect);  // bad rect: 2
void CorePlugViewTimerTick(Handle id);
vst3::tresult CorePlugViewWheel(Handle v, float distance);
vst3::tresult CorePlugViewKey(Handle v, char16_t key, int16_t code, int16_t modifiers, bool down);
vst3::tresult CorePlugViewFocus(Handle v, bool focused);
vst3::tresult CorePlugViewScale(Handle v, float factor);  // not finite or <= 0: 2
// ===== end of plug view block =====

}  // namespace tarnic
