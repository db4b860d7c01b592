// Our declarations of IComponent, its bus records and the media, direction,
// bus-type, io-mode and speaker-arrangement constants.
//
// Contract: plain data. IComponent is called on the host's main thread.
// Layouts are pinned in layout_checks.cpp.
#pragma once

#include "vst3/base.h"
#include "vst3/stream_interfaces.h"

namespace vst3 {

using MediaType = int32_t;
using BusDirection = int32_t;
using BusType = int32_t;
using IoMode = int32_t;
using SpeakerArrangement = uint64_t;
using Speaker = uint64_t;

// MediaTypes
inline constexpr MediaType kAudio = 0;
inline constexpr MediaType kEvent = 1;
// One past the last media type, so it works as a loop bound or array size and is not itself a type
// to pass to getBusCount. A new type has to raise it and its pin in constant_checks.cpp.
inline constexpr MediaType kNumMediaTypes = 2;
// BusDirections
inline constexpr BusDirection kInput = 0;
inline constexpr BusDirection kOutput = 1;
// BusTypes
inline constexpr BusType kMain = 0;
inline constexpr BusType kAux = 1;
// IoModes
inline constexpr IoMode kSimple = 0;
inline constexpr IoMode kAdvanced = 1;
inline constexpr IoMode kOfflineProcessing = 2;

// Speaker bits.
inline constexpr Speaker kSpeakerL = 1 << 0;
inline constexpr Speaker kSpeakerR = 1 << 1;
inline constexpr Speaker kSpeakerC = 1 << 2;
inline constexpr Speaker kSpeakerLfe = 1 << 3;
inline constexpr Speaker kSpeakerLs = 1 << 4;
inline constexpr Speaker kSpeakerRs = 1 << 5;
inline constexpr Speaker kSpeakerLc = 1 << 6;
inline constexpr Speaker kSpeakerRc = 1 << 7;
inline constexpr Speaker kSpeakerS = 1 << 8;
inline constexpr Speaker kSpeakerSl = 1 << 9;
inline constexpr Speaker kSpeakerSr = 1 << 10;
// Bit 19 stands apart from the run of bits 0 to 10 above, so a mono arrangement shares no bit with
// stereo and cannot be tested for with kSpeakerL.
inline constexpr Speaker kSpeakerM = 1 << 19;

namespace SpeakerArr {
inline constexpr SpeakerArrangement kEmpty = 0;
inline constexpr SpeakerArrangement kMono = kSpeakerM;
inline constexpr SpeakerArrangement kStereo = kSpeakerL | kSpeakerR;
// Each speaker adds one bit, so the number of set bits is the channel count: this mask has four,
// k51 has six and k71Music has eight.
inline constexpr SpeakerArrangement k40Music = kSpeakerL | kSpeakerR | kSpeakerLs | kSpeakerRs;
inline constexpr SpeakerArrangement k50 =
    kSpeakerL | kSpeakerR | kSpeakerC | kSpeakerLs | kSpeakerRs;
inline constexpr SpeakerArrangement k51 = k50 | kSpeakerLfe;
inline constexpr SpeakerArrangement k70Music = k50 | kSpeakerSl | kSpeakerSr;
inline constexpr SpeakerArrangement k71Music = k70Music | kSpeakerLfe;
}  // namespace SpeakerArr

struct BusInfo {
  // BusFlags
  static constexpr uint32_t kDefaultActive = 1 << 0;
  static constexpr uint32_t kIsControlVoltage = 1 << 1;

  MediaType mediaType;
  BusDirection direction;
  int32_t channelCount;
  String128 name;
  BusType busType;
  uint32_t flags;
};

// getRoutingInfo takes two of these, one for the input side and one for the output side, and
// channel is counted within the bus named by busIndex.
struct RoutingInfo {
  MediaType mediaType;
  int32_t busIndex;
  int32_t channel;
};

// --- IComponent ---
inline constexpr Iid IComponent_iid = makeIid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);

// The slot order is the binary interface: callers reach a method by position, not by name. With
// 8-byte pointers getBusCount is slot 7, at byte 56. Moving or inserting a member still compiles
// but sends later calls to the wrong function.
struct IComponentVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  tresult (*initialize)(void* self, FUnknown* context);
  tresult (*terminate)(void* self);
  tresult (*getControllerClassId)(void* self, uint8_t* classId);
  tresult (*setIoMode)(void* self, IoMode mode);
  int32_t (*getBusCount)(void* self, MediaType type, BusDirection dir);
  tresult (*getBusInfo)(void* self, MediaType type, BusDirection dir, int32_t index, BusInfo* bus);
  tresult (*getRoutingInfo)(void* self, RoutingInfo* inInfo, RoutingInfo* outInfo);
  tresult (*activateBus)(void* self, MediaType type, BusDirection dir, int32_t index, TBool state);
  tresult (*setActive)(void* self, TBool state);
  tresult (*setState)(void* self, IBStream* state);
  tresult (*getState)(void* self, IBStream* state);
};
// The table pointer must stay the first member, since a caller reads it from the start of the
// object and then passes the object back as self.
struct IComponent {
  const IComponentVtbl* vtbl;
};

}  // namespace vst3
