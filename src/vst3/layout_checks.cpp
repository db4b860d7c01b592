// Compile-time pins of every layout, slot and identifier of our
// ABI declarations against the measured Linux x86-64 figures. A wrong
// declaration fails the build here instead of crashing a host.
#include <cstddef>
#include <cstdint>

#include "vst3/base.h"
#include "vst3/component_interfaces.h"
#include "vst3/controller_interfaces.h"
#include "vst3/event_interfaces.h"
#include "vst3/factory_interfaces.h"
#include "vst3/processor_interfaces.h"
#include "vst3/stream_interfaces.h"
#include "vst3/view_interfaces.h"

namespace vst3 {
namespace {

// Being constexpr, it runs inside static_assert, so a mismatch stops the build and costs nothing
// at run time. The parameter is an array of exactly 16: a seventeenth byte does not compile, and a
// list cut short is filled up with zeros, which fails the pin unless the identifier itself ends in
// zeros.
constexpr bool bytesAre(const Iid& id, const uint8_t (&want)[16]) {
  for (int i = 0; i < 16; ++i) {
    if (id.bytes[i] != want[i]) return false;
  }
  return true;
}

// Variadic because the sixteen bytes arrive as separate macro arguments; the braces turn them back
// into one array. #id puts the constant's name into the build error.
#define PIN_IID(id, ...) static_assert(bytesAre(id, {__VA_ARGS__}), #id " bytes")
// The index counts slots, and a function pointer takes 8 bytes on x86-64: process, at index 9 of
// IAudioProcessorVtbl, must sit at byte 72. The slot is found by name and compared by position;
// its parameter types play no part.
#define PIN_SLOT(table, slot, index) \
  static_assert(offsetof(table, slot) == (index)*8, #table "::" #slot " slot")
// Pastes Vtbl onto the interface name, so a table has to be named after its interface. The object
// itself must be a single 8-byte pointer. The size check catches a slot appended at the end, which
// PIN_SLOT alone would miss because no existing offset moves.
#define PIN_TABLE(iface, slots)                                               \
  static_assert(sizeof(iface) == 8 && alignof(iface) == 8, #iface " object"); \
  static_assert(sizeof(iface##Vtbl) == (slots)*8, #iface " slot count")
// Works for aliases as well as structs, since it asks just for size and alignment. Alignment is
// pinned on its own because it decides the padding wherever the type is embedded in another
// record.
#define PIN_RECORD(type, size, align) \
  static_assert(sizeof(type) == (size) && alignof(type) == (align), #type " size")
// The size is needed besides the offset. If ProcessSetup::maxSamplesPerBlock grew from 4 to 8
// bytes it would fill the padding behind it: every offset and the total of 24 would stay the same,
// and just the field size would show the change.
#define PIN_FIELD(type, field, offset, size)                                        \
  static_assert(offsetof(type, field) == (offset) && sizeof(type::field) == (size), \
                #type "::" #field " offset")

// Interface identifiers, byte by byte as they sit in memory.
PIN_IID(FUnknown_iid, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x46);
// The slots of IPluginBase reappear at the head of IComponent and IEditController, yet the three
// identifiers have nothing in common, so a lookup must compare against each one separately.
PIN_IID(IPluginBase_iid, 0x22, 0x88, 0x8D, 0xDB, 0x15, 0x6E, 0x45, 0xAE, 0x83, 0x58, 0xB3, 0x48,
        0x08, 0x19, 0x06, 0x25);
// Shows the byte order: the first makeIid word in factory_interfaces.h is 0x7A4D811C and must lie
// in memory as 7A 4D 81 1C, high byte first. A plain copy of the word on this little-endian
// machine would give 1C 81 4D 7A and fail here.
PIN_IID(IPluginFactory_iid, 0x7A, 0x4D, 0x81, 0x1C, 0x52, 0x11, 0x4A, 0x1F, 0xAE, 0xD9, 0xD2, 0xEE,
        0x0B, 0x43, 0xBF, 0x9F);
// The first word, 0x0007B650, starts with a zero byte that must be kept. Leaving it out of this
// list would move each later byte one place forward.
PIN_IID(IPluginFactory2_iid, 0x00, 0x07, 0xB6, 0x50, 0xF2, 0x4B, 0x4C, 0x0B, 0xA4, 0x64, 0xED, 0xB9,
        0xF0, 0x0B, 0x2A, 0xBB);
PIN_IID(IPluginFactory3_iid, 0x45, 0x55, 0xA2, 0xAB, 0xC1, 0x23, 0x4E, 0x57, 0x9B, 0x12, 0x29, 0x10,
        0x36, 0x87, 0x89, 0x31);
PIN_IID(IComponent_iid, 0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01, 0x92, 0x8E, 0xBB, 0xEE,
        0x25, 0x69, 0x78, 0x02);
PIN_IID(IAudioProcessor_iid, 0x42, 0x04, 0x3F, 0x99, 0xB7, 0xDA, 0x45, 0x3C, 0xA5, 0x69, 0xE7, 0x9D,
        0x9A, 0xAE, 0xC3, 0x3D);
PIN_IID(IEditController_iid, 0xDC, 0xD7, 0xBB, 0xE3, 0x77, 0x42, 0x44, 0x8D, 0xA8, 0x74, 0xAA, 0xCC,
        0x97, 0x9C, 0x75, 0x9E);
// Pinned by its bytes alone, with no function table among the pins below. The same holds for
// IProgramListData and ISizeableStream.
PIN_IID(IEditController2_iid, 0x7F, 0x4E, 0xFE, 0x59, 0xF3, 0x20, 0x49, 0x67, 0xAC, 0x27, 0xA3,
        0xAE, 0xAF, 0xB6, 0x30, 0x38);
PIN_IID(IUnitInfo_iid, 0x3D, 0x4B, 0xD6, 0xB5, 0x91, 0x3A, 0x4F, 0xD2, 0xA8, 0x86, 0xE7, 0x68, 0xA5,
        0xEB, 0x92, 0xC1);
PIN_IID(IProgramListData_iid, 0x86, 0x83, 0xB0, 0x1F, 0x7B, 0x35, 0x4F, 0x70, 0xA2, 0x65, 0x1D,
        0xEC, 0x35, 0x3A, 0xF4, 0xFF);
PIN_IID(IMidiMapping_iid, 0xDF, 0x0F, 0xF9, 0xF7, 0x49, 0xB7, 0x46, 0x69, 0xB6, 0x3A, 0xB7, 0x32,
        0x7A, 0xDB, 0xF5, 0xE5);
PIN_IID(IConnectionPoint_iid, 0x70, 0xA4, 0x15, 0x6F, 0x6E, 0x6E, 0x40, 0x26, 0x98, 0x91, 0x48,
        0xBF, 0xAA, 0x60, 0xD8, 0xD1);
PIN_IID(IBStream_iid, 0xC3, 0xBF, 0x6E, 0xA2, 0x30, 0x99, 0x47, 0x52, 0x9B, 0x6B, 0xF9, 0x90, 0x1E,
        0xE3, 0x3E, 0x9B);
PIN_IID(ISizeableStream_iid, 0x04, 0xF9, 0x54, 0x9E, 0xE0, 0x2F, 0x4E, 0x6E, 0x87, 0xE8, 0x6A, 0x87,
        0x47, 0xF4, 0xE1, 0x7F);
PIN_IID(IComponentHandler_iid, 0x93, 0xA0, 0xBE, 0xA3, 0x0B, 0xD0, 0x45, 0xDB, 0x8E, 0x89, 0x0B,
        0x0C, 0xC1, 0xE4, 0x6A, 0xC6);
PIN_IID(IComponentHandler2_iid, 0xF0, 0x40, 0xB4, 0xB3, 0xA3, 0x60, 0x45, 0xEC, 0xAB, 0xCD, 0xC0,
        0x45, 0xB4, 0xD5, 0xA2, 0xCC);
PIN_IID(IParameterChanges_iid, 0xA4, 0x77, 0x96, 0x63, 0x0B, 0xB6, 0x4A, 0x56, 0xB4, 0x43, 0x84,
        0xA8, 0x46, 0x6F, 0xEB, 0x9D);
PIN_IID(IParamValueQueue_iid, 0x01, 0x26, 0x3A, 0x18, 0xED, 0x07, 0x4F, 0x6F, 0x98, 0xC9, 0xD3,
        0x56, 0x46, 0x86, 0xF9, 0xBA);
// Written a second time on purpose: event_interfaces.h gives four words, this line the bytes.
// 0x3A2C4214 becomes the first four and 0xB9695A44 the last four, so a slip in either place fails
// the build.
PIN_IID(IEventList_iid, 0x3A, 0x2C, 0x42, 0x14, 0x34, 0x63, 0x49, 0xFE, 0xB2, 0xC4, 0xF3, 0x97,
        0xB9, 0x69, 0x5A, 0x44);
PIN_IID(IPlugView_iid, 0x5B, 0xC3, 0x25, 0x07, 0xD0, 0x60, 0x49, 0xEA, 0xA6, 0x15, 0x1B, 0x52, 0x2B,
        0x75, 0x5B, 0x29);
PIN_IID(IPlugViewContentScaleSupport_iid, 0x65, 0xED, 0x96, 0x90, 0x8A, 0xC4, 0x45, 0x25, 0x8A,
        0xAD, 0xEF, 0x7A, 0x72, 0xEA, 0x70, 0x3F);
PIN_IID(IPlugFrame_iid, 0x36, 0x7F, 0xAF, 0x01, 0xAF, 0xA9, 0x46, 0x93, 0x8D, 0x4D, 0xA2, 0xA0,
        0xED, 0x08, 0x82, 0xA3);
PIN_IID(IRunLoop_iid, 0x18, 0xC3, 0x53, 0x66, 0x97, 0x76, 0x4F, 0x1A, 0x9C, 0x5B, 0x83, 0x85, 0x7A,
        0x87, 0x13, 0x89);
PIN_IID(IEventHandler_iid, 0x56, 0x1E, 0x65, 0xC9, 0x13, 0xA0, 0x49, 0x6F, 0x81, 0x3A, 0x2C, 0x35,
        0x65, 0x4D, 0x79, 0x83);
PIN_IID(ITimerHandler_iid, 0x10, 0xBD, 0xD9, 0x4F, 0x41, 0x42, 0x47, 0x74, 0x82, 0x1F, 0xAD, 0x8F,
        0xEC, 0xA7, 0x2C, 0xA9);
PIN_IID(IHostApplication_iid, 0x58, 0xE5, 0x95, 0xCC, 0xDB, 0x2D, 0x49, 0x69, 0x8B, 0x6A, 0xAF,
        0x8C, 0x36, 0xA6, 0x64, 0xE5);
PIN_IID(IAttributeList_iid, 0x1E, 0x5F, 0x0A, 0xEB, 0xCC, 0x7F, 0x45, 0x33, 0xA2, 0x54, 0x40, 0x11,
        0x38, 0xAD, 0x5E, 0xE4);
PIN_IID(IMessage_iid, 0x93, 0x6F, 0x03, 0x3B, 0xC6, 0xC0, 0x47, 0xDB, 0xBB, 0x08, 0x82, 0xF8, 0x13,
        0xC1, 0xE6, 0x13);
PIN_IID(IProcessContextRequirements_iid, 0x2A, 0x65, 0x43, 0x03, 0xEF, 0x76, 0x4E, 0x3D, 0x95, 0xB5,
        0xFE, 0x83, 0x73, 0x0E, 0xF6, 0xD0);
// From here to the end of the list the identifiers are pinned without a function table. Giving one
// of them a table means adding its PIN_TABLE and PIN_SLOT lines as well.
PIN_IID(IAudioPresentationLatency_iid, 0x30, 0x9E, 0xCE, 0x78, 0xEB, 0x7D, 0x4F, 0xAE, 0x8B, 0x22,
        0x25, 0xD9, 0x09, 0xFD, 0x08, 0xB6);
PIN_IID(INoteExpressionController_iid, 0xB7, 0xF8, 0xF8, 0x59, 0x41, 0x23, 0x48, 0x72, 0x91, 0x16,
        0x95, 0x81, 0x4F, 0x37, 0x21, 0xA3);
PIN_IID(IKeyswitchController_iid, 0x1F, 0x2F, 0x76, 0xD3, 0xBF, 0xFB, 0x4B, 0x96, 0xB9, 0x95, 0x27,
        0xA5, 0x5E, 0xBC, 0xCE, 0xF4);
PIN_IID(IXmlRepresentationController_iid, 0xA8, 0x1A, 0x04, 0x71, 0x48, 0xC3, 0x4D, 0xC4, 0xAC,
        0x30, 0xC9, 0xE1, 0x3C, 0x83, 0x93, 0xD5);
PIN_IID(IInterAppAudioHost_iid, 0x0C, 0xE5, 0x74, 0x3D, 0x68, 0xDF, 0x41, 0x5E, 0xAE, 0x28, 0x5B,
        0xD4, 0xE2, 0xCD, 0xC8, 0xFD);
PIN_IID(IParameterFinder_iid, 0x0F, 0x61, 0x83, 0x02, 0x21, 0x5D, 0x45, 0x87, 0xA5, 0x12, 0x07,
        0x3C, 0x77, 0xB9, 0xD3, 0x83);
PIN_IID(IUnitData_iid, 0x6C, 0x38, 0x96, 0x11, 0xD3, 0x91, 0x45, 0x5D, 0xB8, 0x70, 0xB8, 0x33, 0x94,
        0xA0, 0xEF, 0xDD);
PIN_IID(IPrefetchableSupport_iid, 0x8A, 0xE5, 0x4F, 0xDA, 0xE9, 0x30, 0x46, 0xB9, 0xA2, 0x85, 0x55,
        0xBC, 0xDC, 0x98, 0xE2, 0x1E);

// Function tables: every slot at 8 * index, nothing extra.
PIN_TABLE(FUnknown, 3);
// The counts include the three FUnknown slots: 3 plus initialize and terminate makes 5, a table of
// 40 bytes.
PIN_TABLE(IPluginBase, 5);
// The three factory tables grow from 7 to 8 to 10 slots, or 56, 64 and 80 bytes, each beginning
// with the slots of the one before.
PIN_TABLE(IPluginFactory, 7);
PIN_TABLE(IPluginFactory2, 8);
PIN_TABLE(IPluginFactory3, 10);
// Five slots from IPluginBase and nine of its own: 14 slots, 112 bytes.
PIN_TABLE(IComponent, 14);
PIN_TABLE(IAudioProcessor, 11);
PIN_TABLE(IEditController, 18);
PIN_TABLE(IUnitInfo, 15);
PIN_TABLE(IMidiMapping, 4);
PIN_TABLE(IConnectionPoint, 6);
PIN_TABLE(IBStream, 7);
PIN_TABLE(IComponentHandler, 7);
// The same size as IComponentHandler, but not an extension of it: slots 3 to 6 hold other
// functions. The count cannot tell the two tables apart; the slot pins do.
PIN_TABLE(IComponentHandler2, 7);
PIN_TABLE(IParameterChanges, 6);
PIN_TABLE(IParamValueQueue, 7);
PIN_TABLE(IEventList, 6);
PIN_TABLE(IPlugView, 15);
PIN_TABLE(IPlugViewContentScaleSupport, 4);
PIN_TABLE(IPlugFrame, 4);
PIN_TABLE(IRunLoop, 7);
PIN_TABLE(IEventHandler, 4);
PIN_TABLE(ITimerHandler, 4);
PIN_TABLE(IHostApplication, 5);
PIN_TABLE(IAttributeList, 11);
PIN_TABLE(IMessage, 6);
PIN_TABLE(IProcessContextRequirements, 4);
// Each table below starts with these three slots at bytes 0, 8 and 16. This common head is what
// lets a pointer to one of these interfaces be used as an FUnknown to count references or ask for
// another interface.
PIN_SLOT(FUnknownVtbl, queryInterface, 0);
PIN_SLOT(FUnknownVtbl, addRef, 1);
PIN_SLOT(FUnknownVtbl, release, 2);
PIN_SLOT(IPluginBaseVtbl, queryInterface, 0);
PIN_SLOT(IPluginBaseVtbl, addRef, 1);
PIN_SLOT(IPluginBaseVtbl, release, 2);
// Bytes 24 and 32. IComponent and IEditController must repeat both slots at these indexes, or they
// could not be used through an IPluginBase pointer.
PIN_SLOT(IPluginBaseVtbl, initialize, 3);
PIN_SLOT(IPluginBaseVtbl, terminate, 4);
PIN_SLOT(IPluginFactoryVtbl, queryInterface, 0);
PIN_SLOT(IPluginFactoryVtbl, addRef, 1);
PIN_SLOT(IPluginFactoryVtbl, release, 2);
PIN_SLOT(IPluginFactoryVtbl, getFactoryInfo, 3);
PIN_SLOT(IPluginFactoryVtbl, countClasses, 4);
PIN_SLOT(IPluginFactoryVtbl, getClassInfo, 5);
PIN_SLOT(IPluginFactoryVtbl, createInstance, 6);
// Indexes 0 to 6 must match the IPluginFactory block above name for name. A change to one block
// has to be made in all three factory blocks.
PIN_SLOT(IPluginFactory2Vtbl, queryInterface, 0);
PIN_SLOT(IPluginFactory2Vtbl, addRef, 1);
PIN_SLOT(IPluginFactory2Vtbl, release, 2);
PIN_SLOT(IPluginFactory2Vtbl, getFactoryInfo, 3);
PIN_SLOT(IPluginFactory2Vtbl, countClasses, 4);
PIN_SLOT(IPluginFactory2Vtbl, getClassInfo, 5);
PIN_SLOT(IPluginFactory2Vtbl, createInstance, 6);
// The first index behind the older table, byte 56. A caller that holds just an IPluginFactory must
// not read it, as that table ends here.
PIN_SLOT(IPluginFactory2Vtbl, getClassInfo2, 7);
PIN_SLOT(IPluginFactory3Vtbl, queryInterface, 0);
PIN_SLOT(IPluginFactory3Vtbl, addRef, 1);
PIN_SLOT(IPluginFactory3Vtbl, release, 2);
PIN_SLOT(IPluginFactory3Vtbl, getFactoryInfo, 3);
PIN_SLOT(IPluginFactory3Vtbl, countClasses, 4);
PIN_SLOT(IPluginFactory3Vtbl, getClassInfo, 5);
PIN_SLOT(IPluginFactory3Vtbl, createInstance, 6);
PIN_SLOT(IPluginFactory3Vtbl, getClassInfo2, 7);
// The Unicode query comes after getClassInfo2 instead of next to getClassInfo, because the eight
// older slots may not move.
PIN_SLOT(IPluginFactory3Vtbl, getClassInfoUnicode, 8);
PIN_SLOT(IPluginFactory3Vtbl, setHostContext, 9);
PIN_SLOT(IComponentVtbl, queryInterface, 0);
PIN_SLOT(IComponentVtbl, addRef, 1);
PIN_SLOT(IComponentVtbl, release, 2);
PIN_SLOT(IComponentVtbl, initialize, 3);
PIN_SLOT(IComponentVtbl, terminate, 4);
// The component's own functions start at 5 and not at 3, since the IPluginBase slots come first.
PIN_SLOT(IComponentVtbl, getControllerClassId, 5);
PIN_SLOT(IComponentVtbl, setIoMode, 6);
PIN_SLOT(IComponentVtbl, getBusCount, 7);
PIN_SLOT(IComponentVtbl, getBusInfo, 8);
PIN_SLOT(IComponentVtbl, getRoutingInfo, 9);
PIN_SLOT(IComponentVtbl, activateBus, 10);
PIN_SLOT(IComponentVtbl, setActive, 11);
// The same names sit elsewhere in IEditController: setState is slot 12 here and 6 there. Calling
// it on a controller through IComponentVtbl would go to byte 96 and reach normalizedParamToPlain
// instead.
PIN_SLOT(IComponentVtbl, setState, 12);
PIN_SLOT(IComponentVtbl, getState, 13);
PIN_SLOT(IAudioProcessorVtbl, queryInterface, 0);
PIN_SLOT(IAudioProcessorVtbl, addRef, 1);
PIN_SLOT(IAudioProcessorVtbl, release, 2);
// Directly behind FUnknown: this table has no initialize or terminate, so those calls need a
// pointer to another interface of the plug-in.
PIN_SLOT(IAudioProcessorVtbl, setBusArrangements, 3);
PIN_SLOT(IAudioProcessorVtbl, getBusArrangement, 4);
PIN_SLOT(IAudioProcessorVtbl, canProcessSampleSize, 5);
PIN_SLOT(IAudioProcessorVtbl, getLatencySamples, 6);
PIN_SLOT(IAudioProcessorVtbl, setupProcessing, 7);
PIN_SLOT(IAudioProcessorVtbl, setProcessing, 8);
PIN_SLOT(IAudioProcessorVtbl, process, 9);
PIN_SLOT(IAudioProcessorVtbl, getTailSamples, 10);
PIN_SLOT(IEditControllerVtbl, queryInterface, 0);
PIN_SLOT(IEditControllerVtbl, addRef, 1);
PIN_SLOT(IEditControllerVtbl, release, 2);
PIN_SLOT(IEditControllerVtbl, initialize, 3);
PIN_SLOT(IEditControllerVtbl, terminate, 4);
// Takes the first index behind IPluginBase and so pushes the controller's own setState and
// getState to 6 and 7. Exchanging any of the three leaves the table at 144 bytes, so these lines
// are what notices it.
PIN_SLOT(IEditControllerVtbl, setComponentState, 5);
PIN_SLOT(IEditControllerVtbl, setState, 6);
PIN_SLOT(IEditControllerVtbl, getState, 7);
PIN_SLOT(IEditControllerVtbl, getParameterCount, 8);
PIN_SLOT(IEditControllerVtbl, getParameterInfo, 9);
PIN_SLOT(IEditControllerVtbl, getParamStringByValue, 10);
PIN_SLOT(IEditControllerVtbl, getParamValueByString, 11);
// The two conversions run in opposite directions and sit side by side at bytes 96 and 104, so
// exchanging them would give wrong values rather than a changed table size.
PIN_SLOT(IEditControllerVtbl, normalizedParamToPlain, 12);
PIN_SLOT(IEditControllerVtbl, plainParamToNormalized, 13);
PIN_SLOT(IEditControllerVtbl, getParamNormalized, 14);
PIN_SLOT(IEditControllerVtbl, setParamNormalized, 15);
PIN_SLOT(IEditControllerVtbl, setComponentHandler, 16);
// The last index is one less than the slot count: 17 * 8 + 8 = 144 bytes, which is the 18 in
// PIN_TABLE.
PIN_SLOT(IEditControllerVtbl, createView, 17);
PIN_SLOT(IUnitInfoVtbl, queryInterface, 0);
PIN_SLOT(IUnitInfoVtbl, addRef, 1);
PIN_SLOT(IUnitInfoVtbl, release, 2);
// Twelve functions of its own, indexes 3 to 14, for a table of 120 bytes.
PIN_SLOT(IUnitInfoVtbl, getUnitCount, 3);
PIN_SLOT(IUnitInfoVtbl, getUnitInfo, 4);
PIN_SLOT(IUnitInfoVtbl, getProgramListCount, 5);
PIN_SLOT(IUnitInfoVtbl, getProgramListInfo, 6);
PIN_SLOT(IUnitInfoVtbl, getProgramName, 7);
PIN_SLOT(IUnitInfoVtbl, getProgramInfo, 8);
PIN_SLOT(IUnitInfoVtbl, hasProgramPitchNames, 9);
PIN_SLOT(IUnitInfoVtbl, getProgramPitchName, 10);
PIN_SLOT(IUnitInfoVtbl, getSelectedUnit, 11);
PIN_SLOT(IUnitInfoVtbl, selectUnit, 12);
PIN_SLOT(IUnitInfoVtbl, getUnitByBus, 13);
PIN_SLOT(IUnitInfoVtbl, setUnitProgramData, 14);
PIN_SLOT(IMidiMappingVtbl, queryInterface, 0);
PIN_SLOT(IMidiMappingVtbl, addRef, 1);
PIN_SLOT(IMidiMappingVtbl, release, 2);
// The single function of its own, at byte 24. Tables of this shape have 4 slots and 32 bytes, so
// their size says nothing about which interface they belong to.
PIN_SLOT(IMidiMappingVtbl, getMidiControllerAssignment, 3);
PIN_SLOT(IConnectionPointVtbl, queryInterface, 0);
PIN_SLOT(IConnectionPointVtbl, addRef, 1);
PIN_SLOT(IConnectionPointVtbl, release, 2);
PIN_SLOT(IConnectionPointVtbl, connect, 3);
PIN_SLOT(IConnectionPointVtbl, disconnect, 4);
PIN_SLOT(IConnectionPointVtbl, notify, 5);
PIN_SLOT(IBStreamVtbl, queryInterface, 0);
PIN_SLOT(IBStreamVtbl, addRef, 1);
PIN_SLOT(IBStreamVtbl, release, 2);
// read and write are neighbours at bytes 24 and 32. Exchanged, they would turn loading a state
// into writing to it.
PIN_SLOT(IBStreamVtbl, read, 3);
PIN_SLOT(IBStreamVtbl, write, 4);
PIN_SLOT(IBStreamVtbl, seek, 5);
PIN_SLOT(IBStreamVtbl, tell, 6);
PIN_SLOT(IComponentHandlerVtbl, queryInterface, 0);
PIN_SLOT(IComponentHandlerVtbl, addRef, 1);
PIN_SLOT(IComponentHandlerVtbl, release, 2);
PIN_SLOT(IComponentHandlerVtbl, beginEdit, 3);
PIN_SLOT(IComponentHandlerVtbl, performEdit, 4);
PIN_SLOT(IComponentHandlerVtbl, endEdit, 5);
PIN_SLOT(IComponentHandlerVtbl, restartComponent, 6);
PIN_SLOT(IComponentHandler2Vtbl, queryInterface, 0);
PIN_SLOT(IComponentHandler2Vtbl, addRef, 1);
PIN_SLOT(IComponentHandler2Vtbl, release, 2);
// Byte 24 is setDirty here but beginEdit in IComponentHandler. A pointer to one must therefore
// come from queryInterface and not from a cast of the other.
PIN_SLOT(IComponentHandler2Vtbl, setDirty, 3);
PIN_SLOT(IComponentHandler2Vtbl, requestOpenEditor, 4);
PIN_SLOT(IComponentHandler2Vtbl, startGroupEdit, 5);
PIN_SLOT(IComponentHandler2Vtbl, finishGroupEdit, 6);
PIN_SLOT(IParameterChangesVtbl, queryInterface, 0);
PIN_SLOT(IParameterChangesVtbl, addRef, 1);
PIN_SLOT(IParameterChangesVtbl, release, 2);
// IEditController has a function of the same name at index 8. This one belongs to the change list
// and sits at byte 24.
PIN_SLOT(IParameterChangesVtbl, getParameterCount, 3);
PIN_SLOT(IParameterChangesVtbl, getParameterData, 4);
PIN_SLOT(IParameterChangesVtbl, addParameterData, 5);
PIN_SLOT(IParamValueQueueVtbl, queryInterface, 0);
PIN_SLOT(IParamValueQueueVtbl, addRef, 1);
PIN_SLOT(IParamValueQueueVtbl, release, 2);
// A queue is a separate object with its own table; its index 3 returns an identifier where the
// change list above has a count.
PIN_SLOT(IParamValueQueueVtbl, getParameterId, 3);
PIN_SLOT(IParamValueQueueVtbl, getPointCount, 4);
PIN_SLOT(IParamValueQueueVtbl, getPoint, 5);
PIN_SLOT(IParamValueQueueVtbl, addPoint, 6);
PIN_SLOT(IEventListVtbl, queryInterface, 0);
PIN_SLOT(IEventListVtbl, addRef, 1);
PIN_SLOT(IEventListVtbl, release, 2);
// Indexes 3 to 5 follow the member order of IEventListVtbl in event_interfaces.h. Both getEvent
// and addEvent take an index-free or indexed Event pointer, so the order, not the types, is what
// these lines guard.
PIN_SLOT(IEventListVtbl, getEventCount, 3);
PIN_SLOT(IEventListVtbl, getEvent, 4);
PIN_SLOT(IEventListVtbl, addEvent, 5);
PIN_SLOT(IPlugViewVtbl, queryInterface, 0);
PIN_SLOT(IPlugViewVtbl, addRef, 1);
PIN_SLOT(IPlugViewVtbl, release, 2);
// The view's own functions run from 3 to 14, for 15 slots in all, the same count as IUnitInfo.
PIN_SLOT(IPlugViewVtbl, isPlatformTypeSupported, 3);
PIN_SLOT(IPlugViewVtbl, attached, 4);
PIN_SLOT(IPlugViewVtbl, removed, 5);
PIN_SLOT(IPlugViewVtbl, onWheel, 6);
PIN_SLOT(IPlugViewVtbl, onKeyDown, 7);
PIN_SLOT(IPlugViewVtbl, onKeyUp, 8);
// getSize and onSize are neighbours at bytes 72 and 80 that pass a size in opposite directions.
PIN_SLOT(IPlugViewVtbl, getSize, 9);
PIN_SLOT(IPlugViewVtbl, onSize, 10);
PIN_SLOT(IPlugViewVtbl, onFocus, 11);
PIN_SLOT(IPlugViewVtbl, setFrame, 12);
PIN_SLOT(IPlugViewVtbl, canResize, 13);
PIN_SLOT(IPlugViewVtbl, checkSizeConstraint, 14);
PIN_SLOT(IPlugViewContentScaleSupportVtbl, queryInterface, 0);
PIN_SLOT(IPlugViewContentScaleSupportVtbl, addRef, 1);
PIN_SLOT(IPlugViewContentScaleSupportVtbl, release, 2);
PIN_SLOT(IPlugViewContentScaleSupportVtbl, setContentScaleFactor, 3);
PIN_SLOT(IPlugFrameVtbl, queryInterface, 0);
PIN_SLOT(IPlugFrameVtbl, addRef, 1);
PIN_SLOT(IPlugFrameVtbl, release, 2);
PIN_SLOT(IPlugFrameVtbl, resizeView, 3);
PIN_SLOT(IRunLoopVtbl, queryInterface, 0);
PIN_SLOT(IRunLoopVtbl, addRef, 1);
PIN_SLOT(IRunLoopVtbl, release, 2);
// Registering and unregistering alternate: event handler at 3 and 4, timer at 5 and 6.
PIN_SLOT(IRunLoopVtbl, registerEventHandler, 3);
PIN_SLOT(IRunLoopVtbl, unregisterEventHandler, 4);
PIN_SLOT(IRunLoopVtbl, registerTimer, 5);
PIN_SLOT(IRunLoopVtbl, unregisterTimer, 6);
PIN_SLOT(IEventHandlerVtbl, queryInterface, 0);
PIN_SLOT(IEventHandlerVtbl, addRef, 1);
PIN_SLOT(IEventHandlerVtbl, release, 2);
// Same shape as onTimer in ITimerHandler: byte 24 of a 32-byte table. Handing one handler to the
// other's register function would run the wrong callback without a failed lookup.
PIN_SLOT(IEventHandlerVtbl, onFDIsSet, 3);
PIN_SLOT(ITimerHandlerVtbl, queryInterface, 0);
PIN_SLOT(ITimerHandlerVtbl, addRef, 1);
PIN_SLOT(ITimerHandlerVtbl, release, 2);
PIN_SLOT(ITimerHandlerVtbl, onTimer, 3);
PIN_SLOT(IHostApplicationVtbl, queryInterface, 0);
PIN_SLOT(IHostApplicationVtbl, addRef, 1);
PIN_SLOT(IHostApplicationVtbl, release, 2);
PIN_SLOT(IHostApplicationVtbl, getName, 3);
// The factory has a createInstance too, but at index 6. The host's is at byte 32 and the factory's
// at byte 48.
PIN_SLOT(IHostApplicationVtbl, createInstance, 4);
PIN_SLOT(IAttributeListVtbl, queryInterface, 0);
PIN_SLOT(IAttributeListVtbl, addRef, 1);
PIN_SLOT(IAttributeListVtbl, release, 2);
// Setters sit at odd indexes and the matching getter right behind: 3 and 4 for int, 5 and 6 for
// float, 7 and 8 for string, 9 and 10 for binary.
PIN_SLOT(IAttributeListVtbl, setInt, 3);
PIN_SLOT(IAttributeListVtbl, getInt, 4);
PIN_SLOT(IAttributeListVtbl, setFloat, 5);
PIN_SLOT(IAttributeListVtbl, getFloat, 6);
PIN_SLOT(IAttributeListVtbl, setString, 7);
PIN_SLOT(IAttributeListVtbl, getString, 8);
PIN_SLOT(IAttributeListVtbl, setBinary, 9);
PIN_SLOT(IAttributeListVtbl, getBinary, 10);
PIN_SLOT(IMessageVtbl, queryInterface, 0);
PIN_SLOT(IMessageVtbl, addRef, 1);
PIN_SLOT(IMessageVtbl, release, 2);
// Here the getter comes before the setter, the reverse of IAttributeList, so the order cannot be
// copied from there.
PIN_SLOT(IMessageVtbl, getMessageID, 3);
PIN_SLOT(IMessageVtbl, setMessageID, 4);
PIN_SLOT(IMessageVtbl, getAttributes, 5);
PIN_SLOT(IProcessContextRequirementsVtbl, queryInterface, 0);
PIN_SLOT(IProcessContextRequirementsVtbl, addRef, 1);
PIN_SLOT(IProcessContextRequirementsVtbl, release, 2);
PIN_SLOT(IProcessContextRequirementsVtbl, getProcessContextRequirements, 3);

// Scalar types.
PIN_RECORD(tresult, 4, 4);
// One byte, so a flag of this type is not interchangeable with an int32_t when it is written
// through a pointer.
PIN_RECORD(TBool, 1, 1);
PIN_RECORD(char8, 1, 1);
// Two bytes, as is TChar below. wchar_t has 4 bytes on Linux and cannot stand in for either.
PIN_RECORD(char16, 2, 2);
PIN_RECORD(TSize, 8, 8);
PIN_RECORD(UCoord, 4, 4);
// Sixteen single bytes with alignment 1, so a TUID adds no padding in front of itself in a record.
PIN_RECORD(TUID, 16, 1);
PIN_RECORD(FIDString, 8, 8);
PIN_RECORD(TChar, 2, 2);
// 128 units of 2 bytes each. This 256 returns in the name and title fields of the records below.
PIN_RECORD(String128, 256, 2);
PIN_RECORD(ParamID, 4, 4);
PIN_RECORD(ParamValue, 8, 8);
PIN_RECORD(TSamples, 8, 8);
PIN_RECORD(TQuarterNotes, 8, 8);
PIN_RECORD(SpeakerArrangement, 8, 8);
PIN_RECORD(Speaker, 8, 8);
PIN_RECORD(MediaType, 4, 4);
PIN_RECORD(BusDirection, 4, 4);
PIN_RECORD(BusType, 4, 4);
PIN_RECORD(IoMode, 4, 4);
PIN_RECORD(UnitID, 4, 4);
PIN_RECORD(ProgramListID, 4, 4);
PIN_RECORD(CtrlNumber, 2, 2);
PIN_RECORD(Sample32, 4, 4);
PIN_RECORD(Sample64, 8, 8);
PIN_RECORD(SampleRate, 8, 8);
PIN_RECORD(ColorSpec, 4, 4);
PIN_RECORD(KnobMode, 4, 4);
// This alias and the next come from event_interfaces.h. Their 4 and 8 bytes fix the layout of
// NoteExpressionValueEvent.
PIN_RECORD(NoteExpressionTypeID, 4, 4);
PIN_RECORD(NoteExpressionValue, 8, 8);
PIN_RECORD(KeyswitchTypeID, 4, 4);
PIN_RECORD(TimerInterval, 8, 8);
PIN_RECORD(FileDescriptor, 4, 4);
PIN_RECORD(IPlugViewContentScaleSupport::ScaleFactor, 4, 4);
PIN_RECORD(AttrID, 8, 8);

// Records: size, alignment and every field.
PIN_RECORD(PFactoryInfo, 452, 4);
PIN_FIELD(PFactoryInfo, vendor, 0, 64);
PIN_FIELD(PFactoryInfo, url, 64, 256);
PIN_FIELD(PFactoryInfo, email, 320, 128);
PIN_FIELD(PFactoryInfo, flags, 448, 4);
// 16 + 4 + 32 + 64 = 116 bytes.
PIN_RECORD(PClassInfo, 116, 4);
PIN_FIELD(PClassInfo, cid, 0, 16);
PIN_FIELD(PClassInfo, cardinality, 16, 4);
PIN_FIELD(PClassInfo, category, 20, 32);
PIN_FIELD(PClassInfo, name, 52, 64);
PIN_RECORD(PClassInfo2, 440, 4);
PIN_FIELD(PClassInfo2, cid, 0, 16);
PIN_FIELD(PClassInfo2, cardinality, 16, 4);
PIN_FIELD(PClassInfo2, category, 20, 32);
PIN_FIELD(PClassInfo2, name, 52, 64);
// Begins where PClassInfo ends. 116 + 4 + 128 + 3 * 64 = 440 bytes in all.
PIN_FIELD(PClassInfo2, classFlags, 116, 4);
PIN_FIELD(PClassInfo2, subCategories, 120, 128);
PIN_FIELD(PClassInfo2, vendor, 248, 64);
PIN_FIELD(PClassInfo2, version, 312, 64);
PIN_FIELD(PClassInfo2, sdkVersion, 376, 64);
PIN_RECORD(PClassInfoW, 696, 4);
PIN_FIELD(PClassInfoW, cid, 0, 16);
PIN_FIELD(PClassInfoW, cardinality, 16, 4);
PIN_FIELD(PClassInfoW, category, 20, 32);
// 64 wide characters, twice the bytes of the same field in PClassInfo2, so the later offsets
// cannot be shared between the two records.
PIN_FIELD(PClassInfoW, name, 52, 128);
PIN_FIELD(PClassInfoW, classFlags, 180, 4);
PIN_FIELD(PClassInfoW, subCategories, 184, 128);
PIN_FIELD(PClassInfoW, vendor, 312, 128);
PIN_FIELD(PClassInfoW, version, 440, 128);
PIN_FIELD(PClassInfoW, sdkVersion, 568, 128);
PIN_RECORD(BusInfo, 276, 4);
PIN_FIELD(BusInfo, mediaType, 0, 4);
PIN_FIELD(BusInfo, direction, 4, 4);
PIN_FIELD(BusInfo, channelCount, 8, 4);
// An embedded String128: 12 + 256 puts busType at 268.
PIN_FIELD(BusInfo, name, 12, 256);
PIN_FIELD(BusInfo, busType, 268, 4);
PIN_FIELD(BusInfo, flags, 272, 4);
PIN_RECORD(RoutingInfo, 12, 4);
PIN_FIELD(RoutingInfo, mediaType, 0, 4);
PIN_FIELD(RoutingInfo, busIndex, 4, 4);
PIN_FIELD(RoutingInfo, channel, 8, 4);
PIN_RECORD(ParameterInfo, 792, 8);
PIN_FIELD(ParameterInfo, id, 0, 4);
PIN_FIELD(ParameterInfo, title, 4, 256);
PIN_FIELD(ParameterInfo, shortTitle, 260, 256);
PIN_FIELD(ParameterInfo, units, 516, 256);
// Behind the identifier and three String128 texts: 4 + 3 * 256 = 772. The double that follows
// lands on 776, a multiple of 8, so no padding is needed.
PIN_FIELD(ParameterInfo, stepCount, 772, 4);
PIN_FIELD(ParameterInfo, defaultNormalizedValue, 776, 8);
PIN_FIELD(ParameterInfo, unitId, 784, 4);
PIN_FIELD(ParameterInfo, flags, 788, 4);
PIN_RECORD(ProcessSetup, 24, 8);
PIN_FIELD(ProcessSetup, processMode, 0, 4);
PIN_FIELD(ProcessSetup, symbolicSampleSize, 4, 4);
PIN_FIELD(ProcessSetup, maxSamplesPerBlock, 8, 4);
// The three 4-byte fields end at 12, and the double moves up to 16.
PIN_FIELD(ProcessSetup, sampleRate, 16, 8);
PIN_RECORD(ProcessData, 80, 8);
PIN_FIELD(ProcessData, processMode, 0, 4);
PIN_FIELD(ProcessData, symbolicSampleSize, 4, 4);
PIN_FIELD(ProcessData, numSamples, 8, 4);
PIN_FIELD(ProcessData, numInputs, 12, 4);
PIN_FIELD(ProcessData, numOutputs, 16, 4);
// Five 4-byte fields end at 20, so four padding bytes precede the first pointer. Seven pointers
// from 24 on give 80 bytes.
PIN_FIELD(ProcessData, inputs, 24, 8);
PIN_FIELD(ProcessData, outputs, 32, 8);
PIN_FIELD(ProcessData, inputParameterChanges, 40, 8);
PIN_FIELD(ProcessData, outputParameterChanges, 48, 8);
PIN_FIELD(ProcessData, inputEvents, 56, 8);
PIN_FIELD(ProcessData, outputEvents, 64, 8);
PIN_FIELD(ProcessData, processContext, 72, 8);
PIN_RECORD(AudioBusBuffers, 24, 8);
PIN_FIELD(AudioBusBuffers, numChannels, 0, 4);
PIN_FIELD(AudioBusBuffers, silenceFlags, 8, 8);
// Both pointers share offset 16 as they overlap in a union. They differ in sample width, so the
// reader must know the sample size in use before picking one.
PIN_FIELD(AudioBusBuffers, channelBuffers32, 16, 8);
PIN_FIELD(AudioBusBuffers, channelBuffers64, 16, 8);
PIN_RECORD(ProcessContext, 112, 8);
PIN_FIELD(ProcessContext, state, 0, 4);
// Four padding bytes follow state. From here nine 8-byte fields run without a gap up to byte 80.
PIN_FIELD(ProcessContext, sampleRate, 8, 8);
PIN_FIELD(ProcessContext, projectTimeSamples, 16, 8);
PIN_FIELD(ProcessContext, systemTime, 24, 8);
PIN_FIELD(ProcessContext, continousTimeSamples, 32, 8);
PIN_FIELD(ProcessContext, projectTimeMusic, 40, 8);
PIN_FIELD(ProcessContext, barPositionMusic, 48, 8);
PIN_FIELD(ProcessContext, cycleStartMusic, 56, 8);
PIN_FIELD(ProcessContext, cycleEndMusic, 64, 8);
PIN_FIELD(ProcessContext, tempo, 72, 8);
PIN_FIELD(ProcessContext, timeSigNumerator, 80, 4);
PIN_FIELD(ProcessContext, timeSigDenominator, 84, 4);
PIN_FIELD(ProcessContext, chord, 88, 4);
PIN_FIELD(ProcessContext, smpteOffsetSubframes, 92, 4);
PIN_FIELD(ProcessContext, frameRate, 96, 8);
// Ends at 108, and the record is rounded up to 112 so that its 8-byte alignment holds in an array.
PIN_FIELD(ProcessContext, samplesToNextClock, 104, 4);
PIN_RECORD(Chord, 4, 2);
PIN_FIELD(Chord, keyNote, 0, 1);
PIN_FIELD(Chord, rootNote, 1, 1);
// Two single bytes come first, so the 2-byte mask falls on offset 2 without padding.
PIN_FIELD(Chord, chordMask, 2, 2);
PIN_RECORD(FrameRate, 8, 4);
PIN_FIELD(FrameRate, framesPerSecond, 0, 4);
PIN_FIELD(FrameRate, flags, 4, 4);
PIN_RECORD(Event, 48, 8);
PIN_FIELD(Event, busIndex, 0, 4);
PIN_FIELD(Event, sampleOffset, 4, 4);
PIN_FIELD(Event, ppqPosition, 8, 8);
PIN_FIELD(Event, flags, 16, 2);
PIN_FIELD(Event, type, 18, 2);
// The union members share offset 24 and differ in size, from 4 bytes for midiCCOut to 24 for
// noteExpressionText. The largest sets the 48 bytes of Event.
PIN_FIELD(Event, noteOn, 24, 20);
PIN_FIELD(Event, noteOff, 24, 16);
PIN_FIELD(Event, data, 24, 16);
PIN_FIELD(Event, polyPressure, 24, 12);
PIN_FIELD(Event, noteExpressionValue, 24, 16);
PIN_FIELD(Event, noteExpressionText, 24, 24);
PIN_FIELD(Event, chord, 24, 16);
PIN_FIELD(Event, scale, 24, 16);
PIN_FIELD(Event, midiCCOut, 24, 4);
PIN_RECORD(NoteOnEvent, 20, 4);
PIN_FIELD(NoteOnEvent, channel, 0, 2);
PIN_FIELD(NoteOnEvent, pitch, 2, 2);
PIN_FIELD(NoteOnEvent, tuning, 4, 4);
PIN_FIELD(NoteOnEvent, velocity, 8, 4);
PIN_FIELD(NoteOnEvent, length, 12, 4);
PIN_FIELD(NoteOnEvent, noteId, 16, 4);
PIN_RECORD(NoteOffEvent, 16, 4);
PIN_FIELD(NoteOffEvent, channel, 0, 2);
PIN_FIELD(NoteOffEvent, pitch, 2, 2);
PIN_FIELD(NoteOffEvent, velocity, 4, 4);
PIN_FIELD(NoteOffEvent, noteId, 8, 4);
// Offset 12, against 4 in NoteOnEvent; channel and pitch are the fields that agree in both.
PIN_FIELD(NoteOffEvent, tuning, 12, 4);
PIN_RECORD(DataEvent, 16, 8);
PIN_FIELD(DataEvent, size, 0, 4);
PIN_FIELD(DataEvent, type, 4, 4);
PIN_FIELD(DataEvent, bytes, 8, 8);
PIN_RECORD(PolyPressureEvent, 12, 4);
PIN_FIELD(PolyPressureEvent, channel, 0, 2);
PIN_FIELD(PolyPressureEvent, pitch, 2, 2);
PIN_FIELD(PolyPressureEvent, pressure, 4, 4);
PIN_FIELD(PolyPressureEvent, noteId, 8, 4);
PIN_RECORD(NoteExpressionValueEvent, 16, 8);
PIN_FIELD(NoteExpressionValueEvent, typeId, 0, 4);
PIN_FIELD(NoteExpressionValueEvent, noteId, 4, 4);
PIN_FIELD(NoteExpressionValueEvent, value, 8, 8);
PIN_RECORD(NoteExpressionTextEvent, 24, 8);
PIN_FIELD(NoteExpressionTextEvent, typeId, 0, 4);
PIN_FIELD(NoteExpressionTextEvent, noteId, 4, 4);
PIN_FIELD(NoteExpressionTextEvent, textLen, 8, 4);
// textLen ends at 12, and the pointer needs a multiple of 8, hence 16.
PIN_FIELD(NoteExpressionTextEvent, text, 16, 8);
PIN_RECORD(ChordEvent, 16, 8);
PIN_FIELD(ChordEvent, root, 0, 2);
PIN_FIELD(ChordEvent, bassNote, 2, 2);
PIN_FIELD(ChordEvent, mask, 4, 2);
PIN_FIELD(ChordEvent, textLen, 6, 2);
PIN_FIELD(ChordEvent, text, 8, 8);
PIN_RECORD(ScaleEvent, 16, 8);
PIN_FIELD(ScaleEvent, root, 0, 2);
PIN_FIELD(ScaleEvent, mask, 2, 2);
PIN_FIELD(ScaleEvent, textLen, 4, 2);
// The same offset as in ChordEvent, although textLen sits at 4 here and 6 there.
PIN_FIELD(ScaleEvent, text, 8, 8);
// Four single bytes, so the record needs no alignment of its own.
PIN_RECORD(LegacyMIDICCOutEvent, 4, 1);
PIN_FIELD(LegacyMIDICCOutEvent, controlNumber, 0, 1);
PIN_FIELD(LegacyMIDICCOutEvent, channel, 1, 1);
PIN_FIELD(LegacyMIDICCOutEvent, value, 2, 1);
PIN_FIELD(LegacyMIDICCOutEvent, value2, 3, 1);
PIN_RECORD(ViewRect, 16, 4);
PIN_FIELD(ViewRect, left, 0, 4);
PIN_FIELD(ViewRect, top, 4, 4);
PIN_FIELD(ViewRect, right, 8, 4);
PIN_FIELD(ViewRect, bottom, 12, 4);
PIN_RECORD(UnitInfo, 268, 4);
PIN_FIELD(UnitInfo, id, 0, 4);
PIN_FIELD(UnitInfo, parentUnitId, 4, 4);
PIN_FIELD(UnitInfo, name, 8, 256);
// 4 + 4 + 256 = 264. ProgramListInfo has one field less in front of its name, so its count sits at
// 260.
PIN_FIELD(UnitInfo, programListId, 264, 4);
PIN_RECORD(ProgramListInfo, 264, 4);
PIN_FIELD(ProgramListInfo, id, 0, 4);
PIN_FIELD(ProgramListInfo, name, 4, 256);
PIN_FIELD(ProgramListInfo, programCount, 260, 4);
PIN_RECORD(KeyswitchInfo, 536, 4);
PIN_FIELD(KeyswitchInfo, typeId, 0, 4);
PIN_FIELD(KeyswitchInfo, title, 4, 256);
PIN_FIELD(KeyswitchInfo, shortTitle, 260, 256);
// Behind typeId and two String128 texts: 4 + 512 = 516. Five 4-byte fields follow and end the
// record at 536.
PIN_FIELD(KeyswitchInfo, keyswitchMin, 516, 4);
PIN_FIELD(KeyswitchInfo, keyswitchMax, 520, 4);
PIN_FIELD(KeyswitchInfo, keyRemapped, 524, 4);
PIN_FIELD(KeyswitchInfo, unitId, 528, 4);
PIN_FIELD(KeyswitchInfo, flags, 532, 4);

}  // namespace
}  // namespace vst3
