/*
 * Collects parameter points in storage set up at construction and shows them to a plug-in through
 * IParameterChanges and IParamValueQueue. ParameterChanges owns the queues and hands them out in
 * order of first use, with used_ counting those in use. Host and plug-in additions both pass
 * through queueFor and ParamValueQueue::add, which keeps the points sorted by offset. A queue has
 * no reference count of its own: its references are taken on the owner.
 */
#include "host/parameter_changes.h"

namespace host {

using QueueFace = InterfaceFace<vst3::IParamValueQueueVtbl, ParamValueQueue>;
using ChangesFace = InterfaceFace<vst3::IParameterChangesVtbl, ParameterChanges>;

const vst3::IParamValueQueueVtbl ParamValueQueue::kVtbl = {
    &ParamValueQueue::queryInterface, &ParamValueQueue::addRefSlot,
    &ParamValueQueue::releaseSlot,    &ParamValueQueue::getParameterId,
    &ParamValueQueue::getPointCount,  &ParamValueQueue::getPoint,
    &ParamValueQueue::addPoint,
};

// points_ gets its full size here and count_ marks the part in use. A maxPoints of zero or less
// gives a queue that refuses every point.
ParamValueQueue::ParamValueQueue(ParameterChanges* owner, int32_t maxPoints)
    : face_{&kVtbl, this}, owner_(owner), points_(size_t(maxPoints > 0 ? maxPoints : 0)) {}

// Old points stay in the array, hidden by the zero count until overwritten.
void ParamValueQueue::reset(vst3::ParamID id) {
  id_ = id;
  count_ = 0;
}

// Inserts in offset order. With points at 0, 10 and 20, adding 15 moves 20 to slot 3 and puts 15
// in slot 2; adding 10 replaces the value in slot 1. A negative offset is refused.
bool ParamValueQueue::add(int32_t sampleOffset, double value, int32_t* index) {
  if (sampleOffset < 0) return false;
  int32_t at = count_;
  while (at > 0 && points_[size_t(at - 1)].offset > sampleOffset) --at;
  // Comes before the capacity check, so a full queue still takes a new value for an offset it
  // holds.
  if (at > 0 && points_[size_t(at - 1)].offset == sampleOffset) {
    points_[size_t(at - 1)].value = value;
    if (index) *index = at - 1;
    return true;
  }
  if (size_t(count_) >= points_.size()) return false;
  // Runs from the back, so no point is overwritten before it has been moved.
  for (int32_t i = count_; i > at; --i) points_[size_t(i)] = points_[size_t(i - 1)];
  points_[size_t(at)] = {sampleOffset, value};
  ++count_;
  if (index) *index = at;
  return true;
}

vst3::tresult ParamValueQueue::queryInterface(void* self, const uint8_t* iid, void** obj) {
  if (self == nullptr || obj == nullptr) return vst3::kInvalidArgument;
  if (vst3::iidEqual(iid, vst3::IParamValueQueue_iid) || vst3::iidEqual(iid, vst3::FUnknown_iid)) {
    // The reference goes to the owner, which deletes its queues when it is destroyed; holding a
    // queue thus keeps the whole set alive.
    QueueFace::from(self)->owner_->addRef();
    *obj = self;
    return vst3::kResultOk;
  }
  *obj = nullptr;
  return vst3::kNoInterface;
}

uint32_t ParamValueQueue::addRefSlot(void* self) {
  return self ? QueueFace::from(self)->owner_->addRef() : 0;
}
uint32_t ParamValueQueue::releaseSlot(void* self) {
  return self ? QueueFace::from(self)->owner_->release() : 0;
}

vst3::ParamID ParamValueQueue::getParameterId(void* self) {
  return self ? QueueFace::from(self)->id_ : 0;
}

int32_t ParamValueQueue::getPointCount(void* self) {
  return self ? QueueFace::from(self)->count_ : 0;
}

vst3::tresult ParamValueQueue::getPoint(void* self, int32_t index, int32_t* offset, double* value) {
  if (self == nullptr || offset == nullptr || value == nullptr) return vst3::kInvalidArgument;
  ParamValueQueue* q = QueueFace::from(self);
  // An index out of range leaves offset and value untouched.
  if (index < 0 || index >= q->count_) return vst3::kResultFalse;
  *offset = q->points_[size_t(index)].offset;
  *value = q->points_[size_t(index)].value;
  return vst3::kResultOk;
}

vst3::tresult ParamValueQueue::addPoint(void* self, int32_t offset, double value, int32_t* index) {
  if (self == nullptr) return vst3::kInvalidArgument;
  // kResultFalse stands for a negative offset as well as a full queue.
  return QueueFace::from(self)->add(offset, value, index) ? vst3::kResultOk : vst3::kResultFalse;
}

const vst3::IParameterChangesVtbl ParameterChanges::kVtbl = {
    &ChangesFace::queryOwn<vst3::IParameterChanges_iid>,
    &ChangesFace::addRefSlot,
    &ChangesFace::releaseSlot,
    &ParameterChanges::getParameterCount,
    &ParameterChanges::getParameterData,
    &ParameterChanges::addParameterData,
};

ObjectRef<ParameterChanges> ParameterChanges::create(int32_t maxQueues, int32_t maxPoints) {
  return ObjectRef<ParameterChanges>(new ParameterChanges(maxQueues, maxPoints));
}

ParameterChanges::ParameterChanges(int32_t maxQueues, int32_t maxPoints) : face_{&kVtbl, this} {
  queues_.reserve(size_t(maxQueues > 0 ? maxQueues : 0));
  // Allocates the queues now, so that adding points later needs no new memory.
  for (int32_t i = 0; i < maxQueues; ++i) queues_.push_back(new ParamValueQueue(this, maxPoints));
}

ParameterChanges::~ParameterChanges() {
  for (ParamValueQueue* q : queues_) delete q;
}

// Bounded by used_, not by queues_.size(), so queues waiting for a parameter are not exposed.
ParamValueQueue* ParameterChanges::queueAt(int32_t index) {
  return index >= 0 && index < used_ ? queues_[size_t(index)] : nullptr;
}

// Gives each id one queue: asking for ids 7, 3 and 7 yields indices 0, 1 and 0. When the queues
// are used up, a new id gets null and index is left alone.
ParamValueQueue* ParameterChanges::queueFor(vst3::ParamID id, int32_t* index) {
  for (int32_t i = 0; i < used_; ++i) {
    if (queues_[size_t(i)]->id_ == id) {
      if (index) *index = i;
      return queues_[size_t(i)];
    }
  }
  if (size_t(used_) >= queues_.size()) return nullptr;
  ParamValueQueue* q = queues_[size_t(used_)];
  q->reset(id);
  if (index) *index = used_;
  ++used_;
  return q;
}

// False when no queue is left for the id or when its queue refuses the point.
bool ParameterChanges::add(vst3::ParamID id, int32_t sampleOffset, double value) {
  ParamValueQueue* q = queueFor(id);
  return q != nullptr && q->add(sampleOffset, value);
}

// The queue objects are kept for reuse, so a queue pointer obtained earlier may later carry
// another parameter's points.
void ParameterChanges::clear() {
  for (int32_t i = 0; i < used_; ++i) queues_[size_t(i)]->reset(0);
  used_ = 0;
}

int32_t ParameterChanges::getParameterCount(void* self) {
  return self ? ChangesFace::from(self)->used_ : 0;
}

vst3::IParamValueQueue* ParameterChanges::getParameterData(void* self, int32_t index) {
  if (self == nullptr) return nullptr;
  ParamValueQueue* q = ChangesFace::from(self)->queueAt(index);
  return q ? q->queue() : nullptr;
}

vst3::IParamValueQueue* ParameterChanges::addParameterData(void* self, const vst3::ParamID* id,
                                                           int32_t* index) {
  if (self == nullptr || id == nullptr) return nullptr;
  // An id already present returns its existing queue, with the points it holds.
  ParamValueQueue* q = ChangesFace::from(self)->queueFor(*id, index);
  return q ? q->queue() : nullptr;
}

}  // namespace host
