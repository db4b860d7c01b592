// The host-data accessors against partial and complete host objects.
#include <gtest/gtest.h>

#include "host/component_handler.h"
#include "hostcalls/host_calls.h"
#include "tests/component/host_fakes.h"
#include "vst3/controller_interfaces.h"
#include "vst3/event_interfaces.h"
#include "vst3/processor_interfaces.h"

namespace comptest {
namespace {

// Three kinds of absence are covered: no object, an object without a function table, and a table
// whose slots are null. The accessors have to check each level before calling through it.
TEST(HostData, MissingObjectsTablesAndSlotsGiveNeutralValues) {
  // Value-initialising the table sets its slots to null.
  vst3::IParameterChangesVtbl emptyChanges{};
  vst3::IParameterChanges noSlots{&emptyChanges}, noTable{nullptr};
  vst3::IParamValueQueueVtbl emptyQueue{};
  vst3::IParamValueQueue queue{&emptyQueue};
  vst3::IEventListVtbl emptyList{};
  vst3::IEventList list{&emptyList};
  for (vst3::IParameterChanges* c :
       {static_cast<vst3::IParameterChanges*>(nullptr), &noTable, &noSlots}) {
    EXPECT_EQ(tarnic::getParameterChangeCount(c), 0);
    EXPECT_EQ(tarnic::getParameterData(c, 0), nullptr);
  }
  // Both start with recognisable values, which the end of the test compares to show that the
  // failed getPoint stored nothing.
  int32_t offset = 7;
  double value = 0.25;
  EXPECT_EQ(tarnic::getParameterId(&queue), 0u);
  EXPECT_EQ(tarnic::getPointCount(&queue), 0);
  EXPECT_EQ(tarnic::getPoint(&queue, 0, &offset, &value), vst3::kResultFalse);
  EXPECT_EQ(tarnic::getEventCount(&list), 0);
  vst3::Event e{};
  EXPECT_EQ(tarnic::getEvent(&list, 0, &e), vst3::kResultFalse);
  tarnic::addOutputNote(&list, 0, 0, 60, 100, 1);  // nothing to call, no crash
  // Without an event record: no payload, and a type that is neither note.
  EXPECT_EQ(tarnic::getNoteOnEvent(nullptr), nullptr);
  EXPECT_EQ(tarnic::getNoteOffEvent(nullptr), nullptr);
  // The number returned for a missing event is left open; it only must not lead a caller into
  // reading a note payload.
  EXPECT_NE(tarnic::getEventType(nullptr), vst3::Event::kNoteOnEvent);
  EXPECT_NE(tarnic::getEventType(nullptr), vst3::Event::kNoteOffEvent);
  EXPECT_EQ(tarnic::getChannelBuffers32(nullptr), nullptr);
  EXPECT_EQ(tarnic::componentHandler_beginEdit(nullptr, 1), vst3::kResultFalse);
  // The answer differs from beginEdit on purpose of the caller's view: no handler means there is
  // no dirty interface to ask.
  EXPECT_EQ(tarnic::componentHandler_setDirty(nullptr), vst3::kNotImplemented);
  // There is no result to check for these two; getting past them without a crash is the test.
  tarnic::funknown_addRef(nullptr);
  tarnic::funknown_release(nullptr);
  EXPECT_EQ(offset, 7);
  EXPECT_EQ(value, 0.25);
}

TEST(HostData, APointIsStoredOnlyWhenTheHostAnswersOk) {
  fakeChanges changes;
  // Both points belong to parameter 3 and share one queue, which is why index 0 finds it and its
  // count is 2. The failing point is still counted and only fails when it is read.
  changes.add(3, 10, 0.5);
  changes.add(3, 20, 0.75);
  changes.failPoint(3, 1);
  vst3::IParamValueQueue* q = tarnic::getParameterData(changes.get(), 0);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(tarnic::getParameterId(q), 3u);
  EXPECT_EQ(tarnic::getPointCount(q), 2);
  int32_t offset = 0;
  double value = -1;
  EXPECT_EQ(tarnic::getPoint(q, 0, &offset, &value), vst3::kResultOk);
  EXPECT_EQ(offset, 10);
  EXPECT_EQ(value, 0.5);
  // Reset because the first read left 0.5; a write by the failing call would otherwise be harder
  // to tell from the old value.
  value = -1;
  EXPECT_EQ(tarnic::getPoint(q, 1, &offset, &value), vst3::kResultFalse);
  EXPECT_EQ(value, -1) << "left untouched";
  // Point 0 exists and was read above, so the missing output pointer alone causes the refusal.
  EXPECT_EQ(tarnic::getPoint(q, 0, &offset, nullptr), vst3::kResultFalse);
}

// The last argument chooses the kind, 1 for note-on and 0 for note-off. Velocity is divided by 127
// as a float, so 127 becomes exactly 1.0 and 64 about 0.504.
TEST(HostData, OutputNotesCarryVelocityOver127) {
  fakeEvents out;
  tarnic::addOutputNote(out.get(), 12, 3, 61, 127, 1);
  tarnic::addOutputNote(out.get(), 13, 4, 62, 64, 0);
  ASSERT_EQ(out.events.size(), 2u);
  const vst3::Event& on = out.events[0];
  EXPECT_EQ(on.busIndex, 0);
  EXPECT_EQ(on.sampleOffset, 12);
  EXPECT_EQ(on.type, vst3::Event::kNoteOnEvent);
  EXPECT_EQ(on.noteOn.channel, 3);
  EXPECT_EQ(on.noteOn.pitch, 61);
  EXPECT_EQ(on.noteOn.velocity, 1.0f);
  EXPECT_EQ(on.noteOn.length, 0);
  // By VST3 convention -1 means that the note has no id, so a host matches it by channel and
  // pitch.
  EXPECT_EQ(on.noteOn.noteId, -1);
  const vst3::Event& off = out.events[1];
  EXPECT_EQ(off.type, vst3::Event::kNoteOffEvent);
  EXPECT_EQ(off.noteOff.velocity, 64.0f / 127.0f);
  EXPECT_EQ(off.noteOff.noteId, -1);
}

// A handler that offers IComponentHandler only.
struct plainHandler {
  // Has to stay the first member: the slots receive the interface's address and cast it straight
  // back to plainHandler.
  vst3::IComponentHandler iface;
  int queries = 0, other = 0;
};

TEST(HostData, SetDirtyGoesThroughTheSecondInterfaceAndReleasesIt) {
  // The slots not filled in stay null, so a call to one of them would crash the test.
  // restartComponent is given a counter, so that using it as a substitute for setDirty would show
  // up in other.
  static const vst3::IComponentHandlerVtbl vtbl = [] {
    vst3::IComponentHandlerVtbl t{};
    t.queryInterface = [](void* self, const uint8_t*, void** obj) -> vst3::tresult {
      ++reinterpret_cast<plainHandler*>(self)->queries;
      *obj = nullptr;
      // The query fails and hands out no pointer, so there is nothing for the caller to release.
      return vst3::kNoInterface;
    };
    t.restartComponent = [](void* self, int32_t) -> vst3::tresult {
      ++reinterpret_cast<plainHandler*>(self)->other;
      return vst3::kResultOk;
    };
    return t;
  }();
  plainHandler plain{{&vtbl}};
  EXPECT_EQ(tarnic::componentHandler_setDirty(&plain.iface), vst3::kNotImplemented);
  EXPECT_EQ(plain.queries, 1);
  EXPECT_EQ(plain.other, 0) << "nothing else called";

  auto h = host::ComponentHandler::create();
  // Taken as a baseline, so the check depends on the count being restored and not on how many
  // references the handler starts with.
  uint32_t refs = h->refCount();
  EXPECT_EQ(tarnic::componentHandler_setDirty(h->handler()), vst3::kResultOk);
  EXPECT_EQ(h->refCount(), refs) << "the extra reference is released";
  tarnic::componentHandler_latencyChanged(h->handler());
  EXPECT_EQ(tarnic::componentHandler_performEdit(h->handler(), 4, 0.5), vst3::kResultOk);
  std::vector<host::HandlerCall> calls = h->calls();
  // ASSERT, because the lines below index the list. The successful setDirty, the latency change
  // and the edit must appear in call order, with nothing extra such as a restart for setDirty.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, host::HandlerCall::Kind::SetDirty);
  EXPECT_EQ(calls[0].flags, 1);
  EXPECT_EQ(calls[1].kind, host::HandlerCall::Kind::RestartComponent);
  EXPECT_EQ(calls[1].flags, vst3::kLatencyChanged);
  EXPECT_EQ(calls[2].kind, host::HandlerCall::Kind::PerformEdit);
  EXPECT_EQ(calls[2].value, 0.5);
}

}  // namespace
}  // namespace comptest
