// The host's IParameterChanges with its IParamValueQueues, for the input
// (and output) parameter changes of ProcessData.
//
// Everything is allocated by the constructor: `maxQueues` queues of
// `maxPoints` points each. Adding points, reading them and clear() never
// allocate, so one object serves every block of a render or benchmark. The
// queues belong to the ParameterChanges: their addRef/release count on it.
// Filled on the thread that calls process(), read by the plug-in inside it.
#pragma once

#include <cstdint>
#include <vector>

#include "host/com.h"
#include "vst3/processor_interfaces.h"

namespace host {

class ParameterChanges;

class ParamValueQueue {
 public:
  vst3::IParamValueQueue* queue() { return face_.as<vst3::IParamValueQueue>(); }
  vst3::ParamID id() const { return id_; }
  int32_t pointCount() const { return count_; }

  // Points stay ordered by sample offset; a second point at an offset that
  // is already there replaces its value. False when the queue is full or the
  // offset is negative.
  bool add(int32_t sampleOffset, double value, int32_t* index = nullptr);

 private:
  friend class ParameterChanges;
  struct Point {
    int32_t offset;
    double value;
  };

  ParamValueQueue(ParameterChanges* owner, int32_t maxPoints);
  void reset(vst3::ParamID id);

  static vst3::tresult queryInterface(void* self, const uint8_t* iid, void** obj);
  static uint32_t addRefSlot(void* self);
  static uint32_t releaseSlot(void* self);
  static vst3::ParamID getParameterId(void* self);
  static int32_t getPointCount(void* self);
  static vst3::tresult getPoint(void* self, int32_t index, int32_t* offset, double* value);
  static vst3::tresult addPoint(void* self, int32_t offset, double value, int32_t* index);
  static const vst3::IParamValueQueueVtbl kVtbl;

  InterfaceFace<vst3::IParamValueQueueVtbl, ParamValueQueue> face_;
  ParameterChanges* owner_;
  vst3::ParamID id_ = 0;
  int32_t count_ = 0;
  std::vector<Point> points_;
};

class ParameterChanges final : public RefCounted {
 public:
  static ObjectRef<ParameterChanges> create(int32_t maxQueues, int32_t maxPoints);

  vst3::IParameterChanges* changes() { return face_.as<vst3::IParameterChanges>(); }
  int32_t queueCount() const { return used_; }
  ParamValueQueue* queueAt(int32_t index);

  // The queue of `id` (made on first use), or null when all are taken.
  ParamValueQueue* queueFor(vst3::ParamID id, int32_t* index = nullptr);
  // queueFor(id)->add(offset, value); false when there is no room.
  bool add(vst3::ParamID id, int32_t sampleOffset, double value);
  // Empties every queue; storage stays.
  void clear();

 private:
  ParameterChanges(int32_t maxQueues, int32_t maxPoints);
  ~ParameterChanges() override;

  static int32_t getParameterCount(void* self);
  static vst3::IParamValueQueue* getParameterData(void* self, int32_t index);
  static vst3::IParamValueQueue* addParameterData(void* self, const vst3::ParamID* id,
                                                  int32_t* index);
  static const vst3::IParameterChangesVtbl kVtbl;

  InterfaceFace<vst3::IParameterChangesVtbl, ParameterChanges> face_;
  std::vector<ParamValueQueue*> queues_;
  int32_t used_ = 0;
};

}  // namespace host
