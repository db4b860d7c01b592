/*
 * Checks, through the interface's function table, that the event list keeps a fixed capacity,
 * returns events by index in the order added, and can be filled again after a clear.
 */
#include <gtest/gtest.h>

#include "host/event_list.h"

namespace host {
namespace {

// The event is zeroed first, so fields not set here have known values.
vst3::Event noteOn(int32_t offset, int16_t pitch) {
  vst3::Event e{};
  e.sampleOffset = offset;
  e.type = vst3::Event::kNoteOnEvent;
  e.noteOn.pitch = pitch;
  e.noteOn.velocity = 0.5f;
  return e;
}

TEST(EventList, HoldsUpToItsCapacity) {
  ObjectRef<EventList> events = EventList::create(2);
  vst3::IEventList* l = events->list();
  vst3::Event a = noteOn(1, 60), b = noteOn(2, 61), c = noteOn(3, 62);
  EXPECT_EQ(l->vtbl->addEvent(l, &a), vst3::kResultOk);
  EXPECT_EQ(l->vtbl->addEvent(l, &b), vst3::kResultOk);
  // A full list refuses the event and leaves the two it holds untouched.
  EXPECT_EQ(l->vtbl->addEvent(l, &c), vst3::kResultFalse);
  EXPECT_EQ(l->vtbl->getEventCount(l), 2);

  vst3::Event got{};
  ASSERT_EQ(l->vtbl->getEvent(l, 1, &got), vst3::kResultOk);
  EXPECT_EQ(got.sampleOffset, 2);
  EXPECT_EQ(got.noteOn.pitch, 61);
  EXPECT_EQ(l->vtbl->getEvent(l, 2, &got), vst3::kInvalidArgument);
  EXPECT_EQ(l->vtbl->getEvent(l, -1, &got), vst3::kInvalidArgument);
  EXPECT_EQ(l->vtbl->getEvent(l, 0, nullptr), vst3::kInvalidArgument);

  events->clear();
  EXPECT_EQ(l->vtbl->getEventCount(l), 0);
  // Index 0 was valid before the clear; validity follows the current count, not the capacity.
  EXPECT_EQ(l->vtbl->getEvent(l, 0, &got), vst3::kInvalidArgument);
  EXPECT_EQ(l->vtbl->addEvent(l, &c), vst3::kResultOk);
  ASSERT_EQ(l->vtbl->getEvent(l, 0, &got), vst3::kResultOk);
  EXPECT_EQ(got.noteOn.pitch, 62);
}

}  // namespace
}  // namespace host
