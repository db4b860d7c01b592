// Our declarations of the host event list and the event records.
//
// Contract: plain data, used on the host's audio thread; nothing allocates.
// Layouts are pinned in layout_checks.cpp.
#pragma once

#include "vst3/base.h"

namespace vst3 {

using NoteExpressionTypeID = uint32_t;
using NoteExpressionValue = double;

// Field order differs from NoteOffEvent: tuning comes third here and last there, so neither record
// can be read through the other's type.
struct NoteOnEvent {
  int16_t channel;
  int16_t pitch;
  float tuning;
  float velocity;
  int32_t length;
  int32_t noteId;
};

struct NoteOffEvent {
  int16_t channel;
  int16_t pitch;
  float velocity;
  int32_t noteId;
  float tuning;
};

struct DataEvent {
  static constexpr uint32_t kMidiSysEx = 0;

  uint32_t size;
  uint32_t type;
  // The record carries a pointer, not the data, so a copied Event still points at the same buffer
  // and is good only as long as that buffer lives.
  const uint8_t* bytes;
};

struct PolyPressureEvent {
  int16_t channel;
  int16_t pitch;
  float pressure;
  int32_t noteId;
};

struct NoteExpressionValueEvent {
  NoteExpressionTypeID typeId;
  int32_t noteId;
  NoteExpressionValue value;
};

struct NoteExpressionTextEvent {
  NoteExpressionTypeID typeId;
  int32_t noteId;
  // Four padding bytes follow so that text starts at offset 16. That makes this the largest union
  // member, at 24 bytes.
  uint32_t textLen;
  const TChar* text;
};

struct ChordEvent {
  int16_t root;
  int16_t bassNote;
  int16_t mask;
  uint16_t textLen;
  const TChar* text;
};

struct ScaleEvent {
  int16_t root;
  int16_t mask;
  // Two padding bytes follow, as text must start on a multiple of 8. ChordEvent fills that gap
  // with its extra int16_t.
  uint16_t textLen;
  const TChar* text;
};

struct LegacyMIDICCOutEvent {
  uint8_t controlNumber;
  int8_t channel;
  int8_t value;
  int8_t value2;
};

struct Event {
  // EventFlags
  static constexpr uint16_t kIsLive = 1 << 0;
  static constexpr uint16_t kUserReserved1 = 1 << 14;
  static constexpr uint16_t kUserReserved2 = 1 << 15;
  // EventTypes
  static constexpr uint16_t kNoteOnEvent = 0;
  static constexpr uint16_t kNoteOffEvent = 1;
  static constexpr uint16_t kDataEvent = 2;
  static constexpr uint16_t kPolyPressureEvent = 3;
  static constexpr uint16_t kNoteExpressionValueEvent = 4;
  static constexpr uint16_t kNoteExpressionTextEvent = 5;
  static constexpr uint16_t kChordEvent = 6;
  static constexpr uint16_t kScaleEvent = 7;
  // The highest uint16_t value, far from the run 0 to 7, so type cannot index a small table
  // directly.
  static constexpr uint16_t kLegacyMIDICCOutEvent = 65535;

  int32_t busIndex;
  int32_t sampleOffset;
  TQuarterNotes ppqPosition;
  uint16_t flags;
  uint16_t type;
  // `type` selects the member.
  union {
    // The fields above end at byte 20, but the union starts at 24 because its members hold
    // pointers and a double. 24 + 24 gives a 48-byte Event.
    NoteOnEvent noteOn;
    NoteOffEvent noteOff;
    DataEvent data;
    PolyPressureEvent polyPressure;
    NoteExpressionValueEvent noteExpressionValue;
    NoteExpressionTextEvent noteExpressionText;
    ChordEvent chord;
    ScaleEvent scale;
    LegacyMIDICCOutEvent midiCCOut;
  };
};

// --- IEventList (host side) ---
inline constexpr Iid IEventList_iid = makeIid(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44);

struct IEventListVtbl {
  tresult (*queryInterface)(void* self, const uint8_t* iid, void** obj);
  uint32_t (*addRef)(void* self);
  uint32_t (*release)(void* self);
  int32_t (*getEventCount)(void* self);
  tresult (*getEvent)(void* self, int32_t index, Event* e);
  tresult (*addEvent)(void* self, Event* e);
};
struct IEventList {
  const IEventListVtbl* vtbl;
};

}  // namespace vst3
