/*
 * Checks that queued MIDI events come out by sample offset, that an event buffer keeps its input
 * and output queues apart, and how events read as text. Events may be added in any order; reading
 * appends them, sorted, to a vector owned by the caller and leaves the queue as it was until it is
 * cleared. The two helpers build an event with a recognisable tag and read a queue back as pairs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/midi/event_queue.h"

namespace {

// The tag travels as the note number and is read back from Data1, so events with the same offset
// can be told apart.
midi::Event at(int32_t offset, uint8_t tag) {
  midi::Event e = midi::NewNoteOn(0, tag, 100, offset);
  return e;
}

std::vector<std::pair<int32_t, uint8_t>> contents(const midi::EventQueue& q) {
  std::vector<midi::Event> out;
  q.AppendAllEvents(out);
  std::vector<std::pair<int32_t, uint8_t>> r;
  for (const auto& e : out) r.emplace_back(e.Offset, e.Data1);
  return r;
}

TEST(EventQueue, OrdersByOffsetKeepingArrivalOrder) {
  midi::EventQueue q;
  EXPECT_EQ(q.Capacity(), 128u);
  // Offsets 10 and 5 each occur twice, to show that arrival order is kept among equals, and -3
  // must sort ahead of 0.
  for (auto [offset, tag] : {std::pair{10, 1}, {5, 2}, {10, 3}, {0, 4}, {5, 5}, {-3, 6}}) {
    q.Add(at(offset, static_cast<uint8_t>(tag)));
  }
  using P = std::pair<int32_t, uint8_t>;
  EXPECT_EQ(contents(q), (std::vector<P>{{-3, 6}, {0, 4}, {5, 2}, {5, 5}, {10, 1}, {10, 3}}));

  std::vector<midi::Event> dst{at(99, 9)};
  // Returns the vector it was given, so the call can be used directly as an expression.
  std::vector<midi::Event>& same = q.AppendAllEvents(dst);
  EXPECT_EQ(&same, &dst);
  ASSERT_EQ(dst.size(), 7u);
  EXPECT_EQ(dst[0].Offset, 99);  // appended after what was there

  // Clearing keeps the storage, so a queue that has grown once need not allocate again for the
  // next block.
  size_t capacity = q.Capacity();
  q.Clear();
  EXPECT_EQ(q.Capacity(), capacity);
  std::vector<midi::Event> empty;
  EXPECT_TRUE(q.AppendAllEvents(empty).empty());
}

TEST(EventQueue, GrowsPastCapacityAndReserves) {
  midi::EventBuffer b;
  // Offsets run from 200 down to 1, so the queue has to grow past its initial 128 entries and
  // still reverse the arrival order.
  for (int i = 0; i < 200; ++i) b.AddInputEvent(at(200 - i, 0));
  std::vector<midi::Event> in;
  b.AppendInputEvents(in);
  ASSERT_EQ(in.size(), 200u);
  EXPECT_EQ(in.front().Offset, 1);
  EXPECT_EQ(in.back().Offset, 200);

  b.AddOutputEvent(at(1, 1));
  b.ReserveOutputEvents(1000);
  EXPECT_GE(b.Output().Capacity(), 1000u);
  EXPECT_EQ(b.Output().Size(), 1u);  // queued events remain
  // A negative request does nothing and does not shrink the storage.
  b.ReserveOutputEvents(-5);
  EXPECT_GE(b.Output().Capacity(), 1000u);

  b.ClearInput();
  EXPECT_TRUE(b.Input().Empty());
  EXPECT_FALSE(b.Output().Empty());
  b.AddInputEvent(at(0, 0));
  b.ClearAll();
  EXPECT_TRUE(b.Input().Empty());
  EXPECT_TRUE(b.Output().Empty());
}

TEST(MidiEvent, AccessorsAndTexts) {
  // Fills fields that a type may not use, so the expected text shows which ones it reads: pitch
  // bend prints Bend, and program change ignores Data2.
  auto make = [](midi::EventType t, uint8_t d1, uint8_t d2) {
    midi::Event e;
    e.Type = t;
    e.Channel = 3;
    e.Data1 = d1;
    e.Data2 = d2;
    e.Offset = 7;
    e.Bend = -8192;
    return e;
  };
  using T = midi::EventType;
  struct Case {
    midi::Event event;
    uint8_t note;
    uint8_t velocity;
    std::string text;
  };
  midi::Event sysex = make(T::SysEx, 1, 2);
  // The text reports the byte count, here 4, which includes the opening 0xF0 and the closing 0xF7.
  sysex.SysEx = {0xF0, 1, 2, 0xF7};
  const Case cases[] = {
      {midi::NewNoteOn(0, 60, 100, 5), 60, 100, "NoteOn{ch:0, note:60, vel:100, offset:5}"},
      {make(T::NoteOff, 61, 20), 61, 20, "NoteOff{ch:3, note:61, vel:20, offset:7}"},
      {make(T::PolyPressure, 62, 30), 62, 0, "PolyPressure{ch:3, note:62, pressure:30, offset:7}"},
      {make(T::ControlChange, 7, 127), 0, 0, "ControlChange{ch:3, ctrl:7, val:127, offset:7}"},
      {make(T::ProgramChange, 4, 9), 0, 0, "ProgramChange{ch:3, prog:4, offset:7}"},
      {make(T::ChannelPressure, 50, 9), 0, 0, "ChannelPressure{ch:3, pressure:50, offset:7}"},
      {make(T::PitchBend, 1, 2), 0, 0, "PitchBend{ch:3, val:-8192, offset:7}"},
      {sysex, 0, 0, "SysEx{bytes:4, offset:7}"},
      {make(T::Clock, 1, 2), 0, 0, "Clock{offset:7}"},
      {make(T::ActiveSensing, 1, 2), 0, 0, "ActiveSensing{offset:7}"},
      {make(static_cast<T>(200), 1, 2), 0, 0, "EventType(200){offset:7}"},
  };
  // Note() returns Data1 only for note on, note off and poly pressure, and Velocity() returns
  // Data2 only for the first two; the other cases give 0.
  for (const Case& c : cases) {
    EXPECT_EQ(c.event.Note(), c.note) << c.text;
    EXPECT_EQ(c.event.Velocity(), c.velocity) << c.text;
    EXPECT_EQ(c.event.String(), c.text);
  }
  // A value with no name falls back to its number, so an unknown type still prints.
  const std::pair<T, const char*> names[] = {{T::Start, "Start"},
                                             {T::Stop, "Stop"},
                                             {T::Continue, "Continue"},
                                             {T::Reset, "Reset"},
                                             {static_cast<T>(14), "EventType(14)"}};
  for (auto [t, name] : names) EXPECT_EQ(midi::String(t), name);
}

}  // namespace
