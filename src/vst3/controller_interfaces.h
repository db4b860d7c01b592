// Our declarations of the edit-controller family: IEditController and
// ParameterInfo, the host's component handlers, units and program lists,
// MIDI mapping, connection points, messages, attribute lists and the host
// application.
//
// Contract: plain data. All of these are called on the host's main thread
// (the component handler also from the UI thread through the editor).
// Layouts are pinned in layout_checks.cpp.
#pragma once

#include "vst3/base.h"
#include "vst3/component_interfaces.h"
#include "vst3/stream_interfaces.h"

namespace vst3 {

// A forward declaration is enough because createView only returns a pointer. Code that calls
// through the view needs its full definition.
struct IPlugView;

using UnitID = int32_t;
using ProgramListID = int32_t;
using CtrlNumber = int16_t;
using KnobMode = int32_t;
using KeyswitchTypeID = uint32_t;

// The top of the unit tree. Its own parentUnitId is kNoParentUnitId, which ends a walk up the
// tree; using zero as the end marker would stop at a valid unit.
inline constexpr UnitID kRootUnitId = 0;
inline constexpr UnitID kNoParentUnitId = -1;
inline constexpr ProgramListID kNoProgramListId = -1;
inline constexpr int32_t kAllProgramInvalid = -1;
// Lies outside the range from kMinParamId to kMaxParamId, so it can mark "no parameter" in a
// ParamID field without hiding a real one. ParamID is unsigned, so a check for a negative id would
// not find it.
inline constexpr ParamID kNoParamId = 0xFFFFFFFFu;
inline constexpr ParamID kMinParamId = 0;
inline constexpr ParamID kMaxParamId = 0x7FFFFFFF;

// KnobModes
inline constexpr KnobMode kCircularMode = 0;
inline constexpr KnobMode kRelativCircularMode = 1;
inline constexpr KnobMode kLinearMode = 2;

// RestartFlags for IComponentHandler::restartComponent.
inline constexpr int32_t kReloadComponent = 1 << 0;
// Each restart reason is its own bit so that one restartComponent call can carry several, joined
// with OR.
inline constexpr int32_t kIoChanged = 1 << 1;
inline constexpr int32_t kParamValuesChanged = 1 << 2;
inline constexpr int32_t kLatencyChanged = 1 << 3;
inline constexpr int32_t kParamTitlesChanged = 1 << 4;
inline constexpr int32_t kMidiCCAssignmentChanged = 1 << 5;
inline constexpr int32_t kNoteExpressionChanged = 1 << 6;
inline constexpr int32_t kIoTitlesChanged = 1 << 7;
inline constexpr int32_t kPrefetchableSupportChanged = 1 << 8;
inline constexpr int32_t kRoutingInfoChanged = 1 << 9;
inline constexpr int32_t kKeyswitchChanged = 1 << 10;
inline constexpr int32_t kParamIDMappingChanged = 1 << 11;

// Filled by getParameterInfo through a caller's pointer. The three titles are stored inline, so
// the record is large: 4 bytes of id, 3 * 256 of text and 4 of stepCount put
// defaultNormalizedValue at offset 776, which is already aligned to 8.
struct ParameterInfo {
  static constexpr int32_t kNoFlags = 0;
  static constexpr int32_t kCanAutomate = 1 << 0;
  static constexpr int32_t kIsReadOnly = 1 << 1;
  static constexpr int32_t kIsWrapAround = 1 << 2;
  static constexpr int32_t kIsList = 1 << 3;
  static constexpr int32_t kIsHidden = 1 << 4;
  static constexpr int32_t kIsProgramChange = 1 << 15;
  static constexpr int32_t kIsBypass = 1 << 16;

  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  // The number of steps, not of states: 0 means continuous, 1 a switch, and 3 gives four states at
  // normalized 0, 1/3, 2/3 and 1.
  int32_t stepCount;
  // Normalized, so it lies in 0 to 1 whatever the units text says. A plain value such as a
  // frequency has to go through plainParamToNormalized first.
  ParamValue defaultNormalizedValue;
  // Refers to UnitInfo::id. kRootUnitId is the value for a parameter that is in no sub-unit.
  UnitID unitId;
  int32_t flags;
};

// Units form a tree through parentUnitId and link to a program list by id, not by index. A unit
// without programs carries kNoProgramListId.
struct UnitInfo {
  UnitID id;
  UnitID parentUnitId;
  String128 name;
  ProgramListID programListId;
};

struct ProgramListInfo {
  ProgramListID id;
  String128 name;
  // Bounds the programIndex passed to getProgramName and its neighbours, which runs from 0 to
  // programCount - 1.
  int32_t programCount;
};

// The unit is a plain int32_t here, which is the same type as UnitID, so the values compare
// directly.
struct KeyswitchInfo {
  KeyswitchTypeID typeId;
  String128 title;
  String128 shortTitle;
  int32_t keyswitchMin;
  int32_t keyswitchMax;
  int32_t keyRemapped;
  int32_t unitId;
  int32_t flags;
};

// ControllerNumbers: 0..127 are MIDI CCs, then the pseudo controllers.
inline constexpr CtrlNumber kCtrlBankSelectMSB = 0;
// Numbers are written out one by one because the MIDI list has gaps; an enumeration counting up
// from here would go wrong at kCtrlFoot.
inline constexpr CtrlNumber kCtrlModWheel = 1;
inline constexpr CtrlNumber kCtrlBreath = 2;
inline constexpr CtrlNumber kCtrlFoot = 4;
inline constexpr CtrlNumber kCtrlPortaTime = 5;
inline constexpr CtrlNumber kCtrlDataEntryMSB = 6;
inline constexpr CtrlNumber kCtrlVolume = 7;
inline constexpr CtrlNumber kCtrlBalance = 8;
inline constexpr CtrlNumber kCtrlPan = 10;
inline constexpr CtrlNumber kCtrlExpression = 11;
inline constexpr CtrlNumber kCtrlEffect1 = 12;
inline constexpr CtrlNumber kCtrlEffect2 = 13;
inline constexpr CtrlNumber kCtrlGPC1 = 16;
inline constexpr CtrlNumber kCtrlGPC2 = 17;
inline constexpr CtrlNumber kCtrlGPC3 = 18;
inline constexpr CtrlNumber kCtrlGPC4 = 19;
inline constexpr CtrlNumber kCtrlBankSelectLSB = 32;
inline constexpr CtrlNumber kCtrlDataEntryLSB = 38;
inline constexpr CtrlNumber kCtrlSustainOnOff = 64;
inline constexpr CtrlNumber kCtrlPortaOnOff = 65;
inline constexpr CtrlNumber kCtrlSustenutoOnOff = 66;
inline constexpr CtrlNumber kCtrlSoftPedalOnOff = 67;
inline constexpr CtrlNumber kCtrlLegatoFootSwOnOff = 68;
inline constexpr CtrlNumber kCtrlHold2OnOff = 69;
inline constexpr CtrlNumber kCtrlSoundVariation = 70;
inline constexpr CtrlNumber kCtrlFilterCutoff = 71;
inline constexpr CtrlNumber kCtrlReleaseTime = 72;
inline constexpr CtrlNumber kCtrlAttackTime = 73;
inline constexpr CtrlNumber kCtrlFilterResonance = 74;
inline constexpr CtrlNumber kCtrlDecayTime = 75;
inline constexpr CtrlNumber kCtrlVibratoRate = 76;
inline constexpr CtrlNumber kCtrlVibratoDepth = 77;
inline constexpr CtrlNumber kCtrlVibratoDelay = 78;
inline constexpr CtrlNumber kCtrlSoundCtrler10 = 79;
inline constexpr CtrlNumber kCtrlGPC5 = 80;
inline constexpr CtrlNumber kCtrlGPC6 = 81;
inline constexpr CtrlNumber kCtrlGPC7 = 82;
inline constexpr CtrlNumber kCtrlGPC8 = 83;
inline constexpr CtrlNumber kCtrlPortaControl = 84;
inline constexpr CtrlNumber kCtrlEff1Depth = 91;
inline constexpr CtrlNumber kCtrlEff2Depth = 92;
inline constexpr CtrlNumber kCtrlEff3Depth = 93;
inline constexpr CtrlNumber kCtrlEff4Depth = 94;
inline constexpr CtrlNumber kCtrlEff5Depth = 95;
inline constexpr CtrlNumber kCtrlDataIncrement = 96;
inline constexpr CtrlNumber kCtrlDataDecrement = 97;
inline constexpr CtrlNumber kCtrlNRPNSelectLSB = 98;
inline constexpr CtrlNumber kCtrlNRPNSelectMSB = 99;
inline constexpr CtrlNumber kCtrlRPNSelectLSB = 100;
inline constexpr CtrlNumber kCtrlRPNSelectMSB = 101;
inline constexpr CtrlNumber kCtrlAllSoundsOff = 120;
inline constexpr CtrlNumber kCtrlResetAllCtrlers = 121;
inline constexpr CtrlNumber kCtrlLocalCtrlOnOff = 122;
inline constexpr CtrlNumber kCtrlAllNotesOff = 123;
inline constexpr CtrlNumber kCtrlOmniModeOff = 124;
inline constexpr CtrlNumber kCtrlOmniModeOn = 125;
inline constexpr CtrlNumber kCtrlPolyModeOnOff = 126;
inline constexpr CtrlNumber kCtrlPolyModeOn = 127;
inline constexpr CtrlNumber kAfterTouch = 128;
inline constexpr CtrlNumber kPitchBend = 129;
// A count for tables that reach up to kPitchBend, index 129. The next constant reuses 130 as a
// real controller number, so such a table must not be indexed with it or with the numbers above
// it.
inline constexpr CtrlNumber kCountCtrlNumber = 130;
inline constexpr CtrlNumber kCtrlProgramChange = 130;
inline constexpr CtrlNumber kCtrlPolyPressure = 131;
inline constexpr CtrlNumber kCtrlQuarterFrame = 132;

// --- IComponentHandler (host side) ---
inline constexpr Iid IComponentHandler_iid =
    makeIid(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);

// One user gesture is beginEdit, any number of performEdit calls and then endEdit, with the same
// id throughout. The bracket lets the host treat the gesture as one automation or undo step. Slot
// order is fixed here as in the other tables.
struct IComponentHandlerVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  tresult (*beginEdit)(void* self, ParamID id);
  tresult (*performEdit)(void* self, ParamID id, ParamValue valueNormalized);
  tresult (*endEdit)(void* self, ParamID id);
  tresult (*restartComponent)(void* self, int32_t flags);
};
struct IComponentHandler {
  const IComponentHandlerVtbl* vtbl;
};

// --- IComponentHandler2 (host side) ---
inline constexpr Iid IComponentHandler2_iid =
    makeIid(0xF040B4B3, 0xA36045EC, 0xABCDC045, 0xB4D5A2CC);

// Not an extension of IComponentHandlerVtbl: slot 3 is setDirty here and beginEdit there. The
// pointer has to come from queryInterface with IComponentHandler2_iid, since casting the first
// handler would call the wrong functions.
struct IComponentHandler2Vtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  tresult (*setDirty)(void* self, TBool state);
  tresult (*requestOpenEditor)(void* self, FIDString name);
  // Opens a group that finishGroupEdit must close, so edits to several parameters made in between
  // count as one moment.
  tresult (*startGroupEdit)(void* self);
  tresult (*finishGroupEdit)(void* self);
};
struct IComponentHandler2 {
  const IComponentHandler2Vtbl* vtbl;
};

// --- IEditController ---
inline constexpr Iid IEditController_iid = makeIid(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
// Only the id is declared. There is no table for it here, so it serves to recognise a request and
// not to make calls.
inline constexpr Iid IEditController2_iid = makeIid(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);

// Parameters are listed by index through getParameterInfo, but the later calls take the ParamID
// found in that record. The index and the id may differ, so passing a loop counter as an id
// addresses the wrong parameter.
struct IEditControllerVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  tresult (*initialize)(void* self, FUnknown* context);
  tresult (*terminate)(void* self);
  // Receives the processing component's state, as written by IComponent's getState, so the
  // controller can bring its parameters in line. The controller's own data goes through setState
  // and getState below, and the two streams must not be mixed.
  tresult (*setComponentState)(void* self, IBStream* state);
  tresult (*setState)(void* self, IBStream* state);
  tresult (*getState)(void* self, IBStream* state);
  int32_t (*getParameterCount)(void* self);
  tresult (*getParameterInfo)(void* self, int32_t paramIndex, ParameterInfo* info);
  // No buffer size is passed, so the caller must supply room for a full String128, and the callee
  // must keep its text within 128 units including the terminator.
  tresult (*getParamStringByValue)(void* self, ParamID id, ParamValue valueNormalized,
                                   TChar* string);
  tresult (*getParamValueByString)(void* self, ParamID id, TChar* string,
                                   ParamValue* valueNormalized);
  // Returns a plain number with no result code, so an unknown id cannot be reported through this
  // call or the two after it.
  ParamValue (*normalizedParamToPlain)(void* self, ParamID id, ParamValue valueNormalized);
  ParamValue (*plainParamToNormalized)(void* self, ParamID id, ParamValue plainValue);
  ParamValue (*getParamNormalized)(void* self, ParamID id);
  tresult (*setParamNormalized)(void* self, ParamID id, ParamValue value);
  tresult (*setComponentHandler)(void* self, IComponentHandler* handler);
  IPlugView* (*createView)(void* self, FIDString name);
};
struct IEditController {
  const IEditControllerVtbl* vtbl;
};

// --- IUnitInfo ---
inline constexpr Iid IUnitInfo_iid = makeIid(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);
// Ids without tables, like IEditController2_iid above.
inline constexpr Iid IProgramListData_iid = makeIid(0x8683B01F, 0x7B354F70, 0xA2651DEC, 0x353AF4FF);
inline constexpr Iid IUnitData_iid = makeIid(0x6C389611, 0xD391455D, 0xB870B833, 0x94A0EFDD);

// Units and lists are enumerated by index, whereas programs are addressed by a list id plus an
// index within that list. UnitInfo's programListId leads from the first kind of call to the
// second.
struct IUnitInfoVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  int32_t (*getUnitCount)(void* self);
  tresult (*getUnitInfo)(void* self, int32_t unitIndex, UnitInfo* info);
  int32_t (*getProgramListCount)(void* self);
  tresult (*getProgramListInfo)(void* self, int32_t listIndex, ProgramListInfo* info);
  tresult (*getProgramName)(void* self, ProgramListID listId, int32_t programIndex, TChar* name);
  tresult (*getProgramInfo)(void* self, ProgramListID listId, int32_t programIndex,
                            FIDString attributeId, TChar* attributeValue);
  tresult (*hasProgramPitchNames)(void* self, ProgramListID listId, int32_t programIndex);
  tresult (*getProgramPitchName)(void* self, ProgramListID listId, int32_t programIndex,
                                 int16_t midiPitch, TChar* name);
  UnitID (*getSelectedUnit)(void* self);
  tresult (*selectUnit)(void* self, UnitID unitId);
  tresult (*getUnitByBus)(void* self, MediaType type, BusDirection dir, int32_t busIndex,
                          int32_t channel, UnitID* unitId);
  // One integer stands for either a list id or a unit id. The two have separate numbering, so the
  // value alone does not tell which one is meant.
  tresult (*setUnitProgramData)(void* self, int32_t listOrUnitId, int32_t programIndex,
                                IBStream* data);
};
struct IUnitInfo {
  const IUnitInfoVtbl* vtbl;
};

// --- IMidiMapping ---
inline constexpr Iid IMidiMapping_iid = makeIid(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);

// Asks which parameter follows a controller on a given bus and channel. The number may also be
// kAfterTouch or kPitchBend, so an implementation indexing a table has to allow for 128 and 129.
// The id is meaningful only when the result says success.
struct IMidiMappingVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  tresult (*getMidiControllerAssignment)(void* self, int32_t busIndex, int16_t channel,
                                         CtrlNumber midiControllerNumber, ParamID* id);
};
struct IMidiMapping {
  const IMidiMappingVtbl* vtbl;
};

// --- IAttributeList (host side) ---
inline constexpr Iid IAttributeList_iid = makeIid(0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4);

using AttrID = const char8*;

// Values are stored under text keys, with a separate setter and getter for each type. The getters
// return a result code so that an absent key differs from a stored zero. A String128 buffer is
// passed to getString as 256, not 128.
struct IAttributeListVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  tresult (*setInt)(void* self, AttrID id, int64_t value);
  tresult (*getInt)(void* self, AttrID id, int64_t* value);
  tresult (*setFloat)(void* self, AttrID id, double value);
  tresult (*getFloat)(void* self, AttrID id, double* value);
  tresult (*setString)(void* self, AttrID id, const TChar* string);
  // sizeInBytes counts bytes, not TChar units.
  tresult (*getString)(void* self, AttrID id, TChar* string, uint32_t sizeInBytes);
  tresult (*setBinary)(void* self, AttrID id, const void* data, uint32_t sizeInBytes);
  // Hands back a pointer and a length where getString fills the caller's buffer. The caller does
  // not free the pointer and has to copy bytes it wants to keep beyond the life of the list.
  tresult (*getBinary)(void* self, AttrID id, const void** data, uint32_t* sizeInBytes);
};
struct IAttributeList {
  const IAttributeListVtbl* vtbl;
};

// --- IMessage (host side) ---
inline constexpr Iid IMessage_iid = makeIid(0x936F033B, 0xC6C047DB, 0xBB0882F8, 0x13C1E613);

// A message is an id text plus an attribute list. The receiver looks at the id first to know which
// attributes to expect.
struct IMessageVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  FIDString (*getMessageID)(void* self);
  void (*setMessageID)(void* self, FIDString id);
  // Not add-ref'd: the message owns the list.
  IAttributeList* (*getAttributes)(void* self);
};
struct IMessage {
  const IMessageVtbl* vtbl;
};

// --- IConnectionPoint ---
inline constexpr Iid IConnectionPoint_iid = makeIid(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);

// Declared ahead because the table's own signatures take a pointer to it, while the full struct in
// turn needs the table type.
struct IConnectionPoint;
// Links are made in one direction per call, so a two-way link takes connect on both objects, and
// disconnect gets the same partner again. notify then passes a message to the object it is called
// on.
struct IConnectionPointVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  tresult (*connect)(void* self, IConnectionPoint* other);
  tresult (*disconnect)(void* self, IConnectionPoint* other);
  tresult (*notify)(void* self, IMessage* message);
};
struct IConnectionPoint {
  const IConnectionPointVtbl* vtbl;
};

// --- IHostApplication (host side) ---
inline constexpr Iid IHostApplication_iid = makeIid(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);

// createInstance takes a class id and an interface id as raw 16-byte arrays, neither of them
// const, so a constant Iid cannot be passed without a copy or a cast. Plug-ins obtain IMessage and
// IAttributeList objects from the host this way and release them when done.
struct IHostApplicationVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  tresult (*getName)(void* self, TChar* name);
  tresult (*createInstance)(void* self, uint8_t* cid, uint8_t* iid, void** obj);
};
struct IHostApplication {
  const IHostApplicationVtbl* vtbl;
};

// These last ids have no tables here. They let queryInterface code name the interfaces being asked
// for; a call through one of them would first need its table declared in the exact slot order.
inline constexpr Iid INoteExpressionController_iid =
    makeIid(0xB7F8F859, 0x41234872, 0x91169581, 0x4F3721A3);
inline constexpr Iid IKeyswitchController_iid =
    makeIid(0x1F2F76D3, 0xBFFB4B96, 0xB99527A5, 0x5EBCCEF4);
inline constexpr Iid IXmlRepresentationController_iid =
    makeIid(0xA81A0471, 0x48C34DC4, 0xAC30C9E1, 0x3C8393D5);
inline constexpr Iid IInterAppAudioHost_iid =
    makeIid(0x0CE5743D, 0x68DF415E, 0xAE285BD4, 0xE2CDC8FD);
inline constexpr Iid IParameterFinder_iid = makeIid(0x0F618302, 0x215D4587, 0xA512073C, 0x77B9D383);

}  // namespace vst3
