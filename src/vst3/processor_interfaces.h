// Our declarations of IAudioProcessor, the process records, the context
// requirements face and the host's parameter-change queues.
//
// Contract: plain data. process() and everything reached from ProcessData
// run on the host's audio thread; nothing here allocates. Layouts are pinned
// in layout_checks.cpp.
#pragma once

#include "vst3/base.h"
#include "vst3/component_interfaces.h"

namespace vst3 {

// Mirrors the binary shape of the VST3 processing interfaces with plain structs, so calls pass
// through explicit function-pointer tables instead of C++ virtual methods. Each interface object
// holds one pointer to its table, and each table starts with queryInterface, addRef and release,
// so slot order is part of the contract. A ProcessSetup goes to setupProcessing before processing
// starts; each block then arrives at process as a ProcessData, which points to the buffers,
// events, transport context and parameter changes. Those changes are read in two levels: a queue
// per parameter, then the points within that queue.
struct IEventList;
struct IParameterChanges;

// ProcessModes
inline constexpr int32_t kRealtime = 0;
inline constexpr int32_t kPrefetch = 1;
inline constexpr int32_t kOffline = 2;
// SymbolicSampleSizes
inline constexpr int32_t kSample32 = 0;
inline constexpr int32_t kSample64 = 1;
// getTailSamples values
inline constexpr uint32_t kNoTail = 0;
// This is the largest uint32_t, so test for it before doing arithmetic on a tail: kInfiniteTail +
// 1 wraps to 0, which reads as kNoTail.
inline constexpr uint32_t kInfiniteTail = 0xFFFFFFFFu;

struct ProcessSetup {
  int32_t processMode;
  int32_t symbolicSampleSize;
  // An upper bound for sizing buffers ahead of time; a block's ProcessData::numSamples may be
  // smaller.
  int32_t maxSamplesPerBlock;
  SampleRate sampleRate;
};

struct AudioBusBuffers {
  int32_t numChannels;
  // One bit per channel, with bit 0 for channel 0: a stereo bus that is silent on both sides has
  // 0x3.
  uint64_t silenceFlags;
  // Which member is valid follows ProcessData::symbolicSampleSize.
  union {
    // Points to an array of numChannels channel pointers. It shares storage with the 64-bit
    // member, so choosing the wrong one compiles but misreads the samples.
    Sample32** channelBuffers32;
    Sample64** channelBuffers64;
  };
};

struct Chord {
  static constexpr uint16_t kChordMask = 0x0FFF;
  static constexpr uint16_t kReservedMask = 0xF000;

  uint8_t keyNote;
  uint8_t rootNote;
  // Signed, unlike the two masks above. A value with bit 15 set turns negative when promoted to
  // int, so apply kChordMask before shifting or comparing.
  int16_t chordMask;
};

struct FrameRate {
  static constexpr uint32_t kPullDownRate = 1 << 0;
  // Combines with kPullDownRate: framesPerSecond 30 with flags 3 means 30 * 1000 / 1001, about
  // 29.97 frames per second, counted as drop-frame.
  static constexpr uint32_t kDropRate = 1 << 1;

  uint32_t framesPerSecond;
  uint32_t flags;
};

struct ProcessContext {
  // StatesAndFlags
  static constexpr uint32_t kPlaying = 1 << 1;
  static constexpr uint32_t kCycleActive = 1 << 2;
  static constexpr uint32_t kRecording = 1 << 3;
  // From here on the bits say which fields below hold usable values, while the lower ones report
  // transport state. Playing with a valid tempo gives (1 << 1) | (1 << 10) = 0x402.
  static constexpr uint32_t kSystemTimeValid = 1 << 8;
  static constexpr uint32_t kProjectTimeMusicValid = 1 << 9;
  static constexpr uint32_t kTempoValid = 1 << 10;
  static constexpr uint32_t kBarPositionValid = 1 << 11;
  static constexpr uint32_t kCycleValid = 1 << 12;
  static constexpr uint32_t kTimeSigValid = 1 << 13;
  static constexpr uint32_t kSmpteValid = 1 << 14;
  static constexpr uint32_t kClockValid = 1 << 15;
  // Bit 16 is skipped, so these values cannot be renumbered as a plain sequence.
  static constexpr uint32_t kContTimeValid = 1 << 17;
  static constexpr uint32_t kChordValid = 1 << 18;

  uint32_t state;
  SampleRate sampleRate;
  // No validity bit above covers this field, unlike the musical times and the continuous time.
  TSamples projectTimeSamples;
  int64_t systemTime;
  TSamples continousTimeSamples;  // sic: the field's published spelling
  TQuarterNotes projectTimeMusic;
  TQuarterNotes barPositionMusic;
  TQuarterNotes cycleStartMusic;
  TQuarterNotes cycleEndMusic;
  double tempo;
  int32_t timeSigNumerator;
  int32_t timeSigDenominator;
  Chord chord;
  int32_t smpteOffsetSubframes;
  FrameRate frameRate;
  int32_t samplesToNextClock;
};

struct ProcessData {
  int32_t processMode;
  int32_t symbolicSampleSize;
  // Can be 0 when the host only wants to deliver parameter changes, so the buffers must not be
  // assumed to hold a sample.
  int32_t numSamples;
  int32_t numInputs;
  int32_t numOutputs;
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  // May be null; check it before reading state, and check state before the fields it guards.
  ProcessContext* processContext;
};

// --- IAudioProcessor ---
inline constexpr Iid IAudioProcessor_iid = makeIid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);

struct IAudioProcessorVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  tresult (*setBusArrangements)(void* self, SpeakerArrangement* inputs, int32_t numIns,
                                SpeakerArrangement* outputs, int32_t numOuts);
  tresult (*getBusArrangement)(void* self, BusDirection dir, int32_t index,
                               SpeakerArrangement* arr);
  tresult (*canProcessSampleSize)(void* self, int32_t symbolicSampleSize);
  uint32_t (*getLatencySamples)(void* self);
  tresult (*setupProcessing)(void* self, ProcessSetup* setup);
  tresult (*setProcessing)(void* self, TBool state);
  tresult (*process)(void* self, ProcessData* data);
  uint32_t (*getTailSamples)(void* self);
};
struct IAudioProcessor {
  const IAudioProcessorVtbl* vtbl;
};

// --- IProcessContextRequirements ---
inline constexpr Iid IProcessContextRequirements_iid =
    makeIid(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);

struct IProcessContextRequirementsVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  // Returns the kNeed bits joined with OR; asking for tempo and transport state gives 0x40 | 0x400
  // = 0x440.
  uint32_t (*getProcessContextRequirements)(void* self);
};
struct IProcessContextRequirements {
  // These bits are numbered independently of ProcessContext::state: kNeedTempo is bit 6, while
  // kTempoValid is bit 10. Never test one set against the other.
  static constexpr uint32_t kNeedSystemTime = 1 << 0;
  static constexpr uint32_t kNeedContinousTimeSamples = 1 << 1;
  static constexpr uint32_t kNeedProjectTimeMusic = 1 << 2;
  static constexpr uint32_t kNeedBarPositionMusic = 1 << 3;
  static constexpr uint32_t kNeedCycleMusic = 1 << 4;
  static constexpr uint32_t kNeedSamplesToNextClock = 1 << 5;
  static constexpr uint32_t kNeedTempo = 1 << 6;
  static constexpr uint32_t kNeedTimeSignature = 1 << 7;
  static constexpr uint32_t kNeedChord = 1 << 8;
  static constexpr uint32_t kNeedFrameRate = 1 << 9;
  static constexpr uint32_t kNeedTransportState = 1 << 10;

  const IProcessContextRequirementsVtbl* vtbl;
};

// --- IParamValueQueue (host side) ---
inline constexpr Iid IParamValueQueue_iid = makeIid(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);

struct IParamValueQueueVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  ParamID (*getParameterId)(void* self);
  int32_t (*getPointCount)(void* self);
  // Results come back through sampleOffset and value, with index running from 0 to getPointCount()
  // - 1. The offset counts samples from the start of the current block.
  tresult (*getPoint)(void* self, int32_t index, int32_t* sampleOffset, ParamValue* value);
  tresult (*addPoint)(void* self, int32_t sampleOffset, ParamValue value, int32_t* index);
};
struct IParamValueQueue {
  const IParamValueQueueVtbl* vtbl;
};

// --- IParameterChanges (host side) ---
inline constexpr Iid IParameterChanges_iid =
    makeIid(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);

struct IParameterChangesVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  int32_t (*getParameterCount)(void* self);
  IParamValueQueue* (*getParameterData)(void* self, int32_t index);
  // id is passed by reference in the published interface.
  IParamValueQueue* (*addParameterData)(void* self, const ParamID* id, int32_t* index);
};
struct IParameterChanges {
  const IParameterChangesVtbl* vtbl;
};

// Only ids are declared for this interface and the next, enough to recognise them in
// queryInterface but not to call them.
inline constexpr Iid IAudioPresentationLatency_iid =
    makeIid(0x309ECE78, 0xEB7D4FAE, 0x8B2225D9, 0x09FD08B6);
inline constexpr Iid IPrefetchableSupport_iid =
    makeIid(0x8AE54FDA, 0xE93046B9, 0xA28555BC, 0xDC98E21E);

}  // namespace vst3
