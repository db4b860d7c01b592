// The framework's own note and controller events, independent of the host's
// event records. Plain values; copying one without SysEx bytes never
// allocates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace midi {

enum class EventType : uint8_t {
  NoteOff = 0,
  NoteOn = 1,
  PolyPressure = 2,
  ControlChange = 3,
  ProgramChange = 4,
  ChannelPressure = 5,
  PitchBend = 6,
  SysEx = 7,
  Clock = 8,
  Start = 9,
  Stop = 10,
  Continue = 11,
  Reset = 12,
  ActiveSensing = 13,
};

// "NoteOn" and so on; other values "EventType(%d)". Allocates.
std::string String(EventType t);

struct Event {
  std::vector<uint8_t> SysEx;
  int32_t Offset = 0;  // sample offset within the current block
  int16_t Bend = 0;
  EventType Type = EventType::NoteOff;
  uint8_t Channel = 0;
  uint8_t Data1 = 0;
  uint8_t Data2 = 0;

  // Data1 for note off, note on and poly pressure, else 0.
  uint8_t Note() const;
  // Data2 for note off and note on, else 0.
  uint8_t Velocity() const;
  // For example NoteOn{ch:0, note:60, vel:100, offset:5}. Allocates.
  std::string String() const;
};

Event NewNoteOn(uint8_t channel, uint8_t note, uint8_t velocity, int32_t offset);

}  // namespace midi
