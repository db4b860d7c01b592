/*
 * Builds note-on events and gives readable text and typed access to an Event, whose Data1 and
 * Data2 change meaning with its Type.
 */
#include "framework/midi/midi_event.h"

#include "support/format.h"

namespace midi {

std::string String(EventType t) {
  // Indexed by the enum's value, so the names must stay in the order of EventType; a value of 14
  // or more falls through to the numeric form.
  static const char* const kNames[] = {
      "NoteOff",       "NoteOn",          "PolyPressure", "ControlChange",
      "ProgramChange", "ChannelPressure", "PitchBend",    "SysEx",
      "Clock",         "Start",           "Stop",         "Continue",
      "Reset",         "ActiveSensing",
  };
  auto v = static_cast<uint8_t>(t);
  if (v < sizeof kNames / sizeof kNames[0]) return kNames[v];
  return support::format("EventType(%d)", v);
}

uint8_t Event::Note() const {
  switch (Type) {
    case EventType::NoteOff:
    case EventType::NoteOn:
    case EventType::PolyPressure:
      return Data1;
    default:
      return 0;
  }
}

uint8_t Event::Velocity() const {
  return (Type == EventType::NoteOff || Type == EventType::NoteOn) ? Data2 : 0;
}

// Each case prints only the fields its type uses and ends with a comma and a space, because the
// offset always follows. Types without data, such as Clock, leave part empty and give
// Clock{offset:5}.
std::string Event::String() const {
  std::string part;
  switch (Type) {
    case EventType::NoteOff:
    case EventType::NoteOn:
      part = support::format("ch:%d, note:%d, vel:%d, ", Channel, Data1, Data2);
      break;
    case EventType::PolyPressure:
      part = support::format("ch:%d, note:%d, pressure:%d, ", Channel, Data1, Data2);
      break;
    case EventType::ControlChange:
      part = support::format("ch:%d, ctrl:%d, val:%d, ", Channel, Data1, Data2);
      break;
    case EventType::ProgramChange:
      part = support::format("ch:%d, prog:%d, ", Channel, Data1);
      break;
    case EventType::ChannelPressure:
      part = support::format("ch:%d, pressure:%d, ", Channel, Data1);
      break;
    case EventType::PitchBend:
      part = support::format("ch:%d, val:%d, ", Channel, Bend);
      break;
    case EventType::SysEx:
      part = support::format("bytes:%d, ", SysEx.size());
      break;
    default:
      break;
  }
  // The qualifier is needed because inside this member the name String means Event::String.
  return midi::String(Type) + "{" + part + support::format("offset:%d}", Offset);
}

// Velocity 0 is kept as a NoteOn, not turned into a NoteOff.
Event NewNoteOn(uint8_t channel, uint8_t note, uint8_t velocity, int32_t offset) {
  Event e;
  e.Type = EventType::NoteOn;
  e.Channel = channel;
  e.Data1 = note;
  e.Data2 = velocity;
  e.Offset = offset;
  return e;
}

}  // namespace midi
