/*
 * Checks the host's parameter change list through the function tables a plug-in would call,
 * alongside its direct host-side methods. A list hands out one queue per parameter id, and a queue
 * keeps its points sorted by offset. Both have capacities fixed at creation, are reused after a
 * clear, and share the list's reference count.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/parameter_changes.h"

namespace host {
namespace {

using Points = std::vector<std::pair<int32_t, double>>;

// Reads a queue back through its interface. The starting values of -1 make a point that was
// reported but never written stand out.
Points pointsOf(vst3::IParamValueQueue* q) {
  Points out;
  for (int32_t i = 0; i < q->vtbl->getPointCount(q); ++i) {
    int32_t offset = -1;
    double value = -1;
    EXPECT_EQ(q->vtbl->getPoint(q, i, &offset, &value), vst3::kResultOk);
    out.emplace_back(offset, value);
  }
  return out;
}

TEST(ParamValueQueue, KeepsPointsInOffsetOrder) {
  struct Case {
    const char* what;
    Points added;
    Points expected;
  } cases[] = {
      {"in order", {{0, 0.1}, {10, 0.2}, {20, 0.3}}, {{0, 0.1}, {10, 0.2}, {20, 0.3}}},
      {"out of order", {{20, 0.3}, {0, 0.1}, {10, 0.2}}, {{0, 0.1}, {10, 0.2}, {20, 0.3}}},
      {"same offset replaces", {{5, 0.1}, {9, 0.2}, {5, 0.7}}, {{5, 0.7}, {9, 0.2}}},
  };
  for (const Case& c : cases) {
    // Room for 4 queues of 8 points, so no case here runs into a limit.
    ObjectRef<ParameterChanges> changes = ParameterChanges::create(4, 8);
    ParamValueQueue* q = changes->queueFor(3);
    for (auto [offset, value] : c.added) {
      int32_t index = -1;
      EXPECT_EQ(q->queue()->vtbl->addPoint(q->queue(), offset, value, &index), vst3::kResultOk)
          << c.what;
      // The returned index is the sorted position, not the order of arrival. In the second case,
      // adding offset 10 after 20 and 0 returns index 1.
      EXPECT_EQ(pointsOf(q->queue())[size_t(index)].first, offset) << c.what;
    }
    EXPECT_EQ(pointsOf(q->queue()), c.expected) << c.what;
  }
}

TEST(ParameterChanges, CapacityIsFixed) {
  // Two queues of three points each, small enough to fill both limits.
  ObjectRef<ParameterChanges> changes = ParameterChanges::create(2, 3);
  vst3::IParameterChanges* pc = changes->changes();
  const vst3::ParamID a = 10, b = 20, c = 30;
  int32_t index = -1;
  vst3::IParamValueQueue* qa = pc->vtbl->addParameterData(pc, &a, &index);
  ASSERT_NE(qa, nullptr);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(pc->vtbl->addParameterData(pc, &b, &index) != nullptr, true);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(pc->vtbl->addParameterData(pc, &a, &index), qa);  // the existing queue again
  EXPECT_EQ(index, 0);
  // A third id finds no free queue; the count stays at 2 and the existing queues are kept.
  EXPECT_EQ(pc->vtbl->addParameterData(pc, &c, &index), nullptr);  // all queues taken
  EXPECT_EQ(pc->vtbl->getParameterCount(pc), 2);
  EXPECT_EQ(pc->vtbl->getParameterData(pc, 2), nullptr);
  EXPECT_EQ(pc->vtbl->getParameterData(pc, -1), nullptr);
  EXPECT_EQ(qa->vtbl->getParameterId(qa), a);

  // Offsets 0, 1 and 2 fill the queue. A fourth offset is refused, but a new value for offset 1
  // takes the place of the old one and needs no room.
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(qa->vtbl->addPoint(qa, i, 0.5, nullptr), vst3::kResultOk);
  EXPECT_EQ(qa->vtbl->addPoint(qa, 3, 0.5, nullptr), vst3::kResultFalse);  // full
  EXPECT_EQ(qa->vtbl->addPoint(qa, 1, 0.9, nullptr), vst3::kResultOk);     // replacing still fits
  EXPECT_EQ(qa->vtbl->addPoint(qa, -1, 0.5, nullptr), vst3::kResultFalse);
  int32_t offset = 0;
  double value = 0;
  // Valid indices end at 2, since neither refused point was stored.
  EXPECT_EQ(qa->vtbl->getPoint(qa, 3, &offset, &value), vst3::kResultFalse);
  EXPECT_EQ(pointsOf(qa), (Points{{0, 0.5}, {1, 0.9}, {2, 0.5}}));
}

TEST(ParameterChanges, ClearReusesTheSameQueues) {
  ObjectRef<ParameterChanges> changes = ParameterChanges::create(2, 4);
  ASSERT_TRUE(changes->add(1, 0, 0.25));
  ASSERT_TRUE(changes->add(2, 7, 0.75));
  // Remembered before the clear, to show below that the same queue object is handed out again
  // under a new id.
  ParamValueQueue* first = changes->queueAt(0);
  changes->clear();
  EXPECT_EQ(changes->queueCount(), 0);
  EXPECT_EQ(changes->changes()->vtbl->getParameterCount(changes->changes()), 0);
  ASSERT_TRUE(changes->add(5, 3, 1.0));
  EXPECT_EQ(changes->queueAt(0), first);
  EXPECT_EQ(first->id(), 5u);
  EXPECT_EQ(pointsOf(first->queue()), (Points{{3, 1.0}}));  // nothing left from before
}

TEST(ParameterChanges, QueuesCountOnTheirOwner) {
  ObjectRef<ParameterChanges> changes = ParameterChanges::create(1, 1);
  // The queue pointer is borrowed and adds no reference of its own.
  vst3::IParamValueQueue* q = changes->queueFor(1)->queue();
  void* obj = nullptr;
  ASSERT_EQ(q->vtbl->queryInterface(q, vst3::IParamValueQueue_iid.bytes, &obj), vst3::kResultOk);
  EXPECT_EQ(obj, q);
  // The reference taken on the queue is counted on the list, so a plug-in holding just a queue
  // keeps its whole list alive.
  EXPECT_EQ(changes->refCount(), 2u);
  q->vtbl->release(q);
  // The queue does not answer for its owner's interface, and the refusal leaves the count
  // unchanged.
  EXPECT_EQ(q->vtbl->queryInterface(q, vst3::IParameterChanges_iid.bytes, &obj),
            vst3::kNoInterface);
  EXPECT_EQ(changes->refCount(), 1u);
}

}  // namespace
}  // namespace host
