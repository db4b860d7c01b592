// Our declarations of the plug-in factory interfaces and their records.
//
// Contract: plain data; the factory is called on the host's main thread.
// Layouts are pinned in layout_checks.cpp.
#pragma once

#include "vst3/base.h"

namespace vst3 {

// The fields add up without padding: 64 + 256 + 128 + 4 = 452 bytes. Changing one of the size
// constants moves the fields behind it and breaks the pins in layout_checks.cpp.
struct PFactoryInfo {
  static constexpr int32_t kNoFlags = 0;
  static constexpr int32_t kClassesDiscardable = 1 << 0;
  static constexpr int32_t kLicenseCheck = 1 << 1;
  // Bit 2 is skipped: kLicenseCheck is 2 and this flag is 8, so the value 4 has no name here.
  static constexpr int32_t kComponentNonDiscardable = 1 << 3;
  static constexpr int32_t kUnicode = 1 << 4;
  static constexpr int32_t kURLSize = 256;
  static constexpr int32_t kEmailSize = 128;
  static constexpr int32_t kNameSize = 64;

  // The buffer has a fixed size that includes the terminating zero, so a vendor text has room for
  // 63 bytes.
  char8 vendor[kNameSize];
  char8 url[kURLSize];
  char8 email[kEmailSize];
  int32_t flags;
};

inline constexpr int32_t kDefaultFactoryFlags = PFactoryInfo::kUnicode;

struct PClassInfo {
  // The largest int32_t, so it reads as "no practical limit" in the signed cardinality field.
  static constexpr int32_t kManyInstances = 0x7FFFFFFF;
  static constexpr int32_t kCategorySize = 32;
  static constexpr int32_t kNameSize = 64;

  TUID cid;
  int32_t cardinality;
  char8 category[kCategorySize];
  char8 name[kNameSize];
};

// The first four fields repeat PClassInfo at the same offsets (0, 16, 20 and 52), so the new
// fields start at 116, exactly where PClassInfo ends.
struct PClassInfo2 {
  static constexpr int32_t kVendorSize = 64;
  static constexpr int32_t kVersionSize = 64;
  static constexpr int32_t kSubCategoriesSize = 128;

  TUID cid;
  int32_t cardinality;
  char8 category[PClassInfo::kCategorySize];
  char8 name[PClassInfo::kNameSize];
  uint32_t classFlags;
  char8 subCategories[kSubCategoriesSize];
  char8 vendor[kVendorSize];
  char8 version[kVersionSize];
  char8 sdkVersion[kVersionSize];
};

// Here name, vendor, version and sdkVersion are wide, while category and subCategories stay char8.
// The size constants count characters, not bytes: name has 64 units but takes 128 bytes, which
// moves classFlags from 116 to 180. Code that fills both records must not use sizeof as a
// character count for the wide fields.
struct PClassInfoW {
  TUID cid;
  int32_t cardinality;
  char8 category[PClassInfo::kCategorySize];
  char16 name[PClassInfo::kNameSize];
  uint32_t classFlags;
  char8 subCategories[PClassInfo2::kSubCategoriesSize];
  char16 vendor[PClassInfo2::kVendorSize];
  char16 version[PClassInfo2::kVersionSize];
  char16 sdkVersion[PClassInfo2::kVersionSize];
};

// PClassInfo2::classFlags bits.
inline constexpr uint32_t kDistributable = 1 << 0;
// Value 2, a separate bit from kDistributable, so both together give 3.
inline constexpr uint32_t kSimpleModeSupported = 1 << 1;

// Goes into the category field, which has 32 bytes. This text needs 19 with its zero, and the
// controller text below needs 27.
inline constexpr const char* kVstAudioEffectClass = "Audio Module Class";
inline constexpr const char* kVstComponentControllerClass = "Component Controller Class";
inline constexpr const char* kVstVersionString = "VST 3.7.14";
// One byte for each part of the number: 0x03, 0x07, 0x0E is 3, 7, 14. It has to change together
// with kVstVersionString, which spells out the same version.
inline constexpr int32_t kSDKVersion = 0x3070E;

// Sub-category texts (joined with '|' in subCategories).
namespace PlugType {
// Constants with several parts already contain their separators, so joining them needs just one
// more '|' in between: kFxEQ and kStereo give "Fx|EQ|Stereo", 12 characters plus the zero, well
// within the 128 bytes of subCategories.
inline constexpr const char* kFx = "Fx";
inline constexpr const char* kFxAnalyzer = "Fx|Analyzer";
inline constexpr const char* kFxBass = "Fx|Bass";
inline constexpr const char* kFxChannelStrip = "Fx|Channel Strip";
inline constexpr const char* kFxDelay = "Fx|Delay";
inline constexpr const char* kFxDistortion = "Fx|Distortion";
inline constexpr const char* kFxDrums = "Fx|Drums";
inline constexpr const char* kFxDynamics = "Fx|Dynamics";
inline constexpr const char* kFxEQ = "Fx|EQ";
inline constexpr const char* kFxFilter = "Fx|Filter";
inline constexpr const char* kFxGenerator = "Fx|Generator";
inline constexpr const char* kFxGuitar = "Fx|Guitar";
inline constexpr const char* kFxInstrument = "Fx|Instrument";
inline constexpr const char* kFxInstrumentExternal = "Fx|Instrument|External";
inline constexpr const char* kFxMastering = "Fx|Mastering";
inline constexpr const char* kFxMicrophone = "Fx|Microphone";
inline constexpr const char* kFxModulation = "Fx|Modulation";
inline constexpr const char* kFxNetwork = "Fx|Network";
inline constexpr const char* kFxPitchShift = "Fx|Pitch Shift";
inline constexpr const char* kFxRestoration = "Fx|Restoration";
inline constexpr const char* kFxReverb = "Fx|Reverb";
inline constexpr const char* kFxSpatial = "Fx|Spatial";
inline constexpr const char* kFxSurround = "Fx|Surround";
inline constexpr const char* kFxTools = "Fx|Tools";
inline constexpr const char* kFxVocals = "Fx|Vocals";
inline constexpr const char* kInstrument = "Instrument";
inline constexpr const char* kInstrumentDrum = "Instrument|Drum";
inline constexpr const char* kInstrumentExternal = "Instrument|External";
inline constexpr const char* kInstrumentPiano = "Instrument|Piano";
inline constexpr const char* kInstrumentSampler = "Instrument|Sampler";
inline constexpr const char* kInstrumentSynth = "Instrument|Synth";
inline constexpr const char* kInstrumentSynthSampler = "Instrument|Synth|Sampler";
inline constexpr const char* kAmbisonics = "Ambisonics";
inline constexpr const char* kAnalyzer = "Analyzer";
inline constexpr const char* kNoOfflineProcess = "NoOfflineProcess";
inline constexpr const char* kOnlyARA = "OnlyARA";
inline constexpr const char* kOnlyOfflineProcess = "OnlyOfflineProcess";
// The text is shorter than the constant's name. The text is what ends up in subCategories, so
// renaming the constant is harmless but editing the string is not.
inline constexpr const char* kOnlyRealTime = "OnlyRT";
inline constexpr const char* kSpatial = "Spatial";
inline constexpr const char* kSpatialFx = "Spatial|Fx";
inline constexpr const char* kUpDownMix = "Up-Downmix";
inline constexpr const char* kMono = "Mono";
inline constexpr const char* kStereo = "Stereo";
inline constexpr const char* kSurround = "Surround";
}  // namespace PlugType

// --- IPluginFactory ---
inline constexpr Iid IPluginFactory_iid = makeIid(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);

// A hand-written C++ virtual table: a call goes by position, and self is the object pointer a C++
// method would receive as this. Inserting or reordering a member would make a caller built against
// the old order jump to the wrong function.
struct IPluginFactoryVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  tresult (*getFactoryInfo)(void* self, PFactoryInfo* info);
  int32_t (*countClasses)(void* self);
  tresult (*getClassInfo)(void* self, int32_t index, PClassInfo* info);
  // Takes two 16-byte identifiers, the class to create and the interface wanted on it. Both are
  // plain byte pointers, so swapping them compiles without complaint.
  tresult (*createInstance)(void* self, const uint8_t* cid, const uint8_t* iid, void** obj);
};
struct IPluginFactory {
  // Must stay the first member, because a caller reads the table address from the first 8 bytes of
  // the object.
  const IPluginFactoryVtbl* vtbl;
};

// --- IPluginFactory2 ---
inline constexpr Iid IPluginFactory2_iid = makeIid(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);

// The first seven slots repeat IPluginFactoryVtbl in the same order, so code that knows the older
// interface can use this table unchanged. New functions can go at the end and nowhere else.
struct IPluginFactory2Vtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  tresult (*getFactoryInfo)(void* self, PFactoryInfo* info);
  int32_t (*countClasses)(void* self);
  tresult (*getClassInfo)(void* self, int32_t index, PClassInfo* info);
  tresult (*createInstance)(void* self, const uint8_t* cid, const uint8_t* iid, void** obj);
  tresult (*getClassInfo2)(void* self, int32_t index, PClassInfo2* info);
};
struct IPluginFactory2 {
  const IPluginFactory2Vtbl* vtbl;
};

// --- IPluginFactory3 ---
inline constexpr Iid IPluginFactory3_iid = makeIid(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931);

// Extends IPluginFactory2Vtbl the same way: eight repeated slots, then two new ones at bytes 64
// and 72.
struct IPluginFactory3Vtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  tresult (*getFactoryInfo)(void* self, PFactoryInfo* info);
  int32_t (*countClasses)(void* self);
  tresult (*getClassInfo)(void* self, int32_t index, PClassInfo* info);
  tresult (*createInstance)(void* self, const uint8_t* cid, const uint8_t* iid, void** obj);
  tresult (*getClassInfo2)(void* self, int32_t index, PClassInfo2* info);
  tresult (*getClassInfoUnicode)(void* self, int32_t index, PClassInfoW* info);
  tresult (*setHostContext)(void* self, FUnknown* context);
};
struct IPluginFactory3 {
  const IPluginFactory3Vtbl* vtbl;
};

}  // namespace vst3
