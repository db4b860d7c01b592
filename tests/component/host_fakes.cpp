/*
 * Plays the host's side of a process or stream call with interface tables filled in by hand. Each
 * fake's constructor points its interface at one static table, and the slot functions cast the
 * interface pointer they receive back to the fake, which works only while that interface is the
 * first member. Tests fill a fake through its plain methods and pass get() to the plug-in, whose
 * calls then read or extend the same vectors. No fake counts references, so each must outlive the
 * calls that use it.
 */
#include "tests/component/host_fakes.h"

#include <algorithm>

namespace comptest {

// --- fakeChanges ---

fakeChanges::fakeChanges() {
  // Built once, on the first construction, and shared by later objects. Slots not assigned here
  // stay null, so the code under test must not call them.
  static const vst3::IParameterChangesVtbl vtbl = [] {
    vst3::IParameterChangesVtbl t{};
    t.getParameterCount = &fakeChanges::count;
    t.getParameterData = &fakeChanges::data;
    return t;
  }();
  iface_.vtbl = &vtbl;
}

// Points keep the order of the calls and are not sorted by offset. If addQueue made several queues
// for one id, the first one takes the point.
void fakeChanges::add(uint32_t id, int32_t offset, double value) {
  for (auto& q : queues_) {
    // A null queue keeps the default id 0, so without the null check points for parameter 0 could
    // vanish into a queue that data() never hands out.
    if (!q->null && q->id == id) {
      q->points.emplace_back(offset, value);
      return;
    }
  }
  addQueue(id, offset, value);
}

void fakeChanges::addQueue(uint32_t id, int32_t offset, double value) {
  static const vst3::IParamValueQueueVtbl qvtbl = [] {
    vst3::IParamValueQueueVtbl t{};
    t.getParameterId = &fakeChanges::qid;
    t.getPointCount = &fakeChanges::qcount;
    t.getPoint = &fakeChanges::qpoint;
    return t;
  }();
  // Each queue has its own allocation, so the interface address given out by data() survives
  // growth of queues_, until clear().
  auto q = std::make_unique<queue>();
  q->iface.vtbl = &qvtbl;
  q->id = id;
  q->points.emplace_back(offset, value);
  queues_.push_back(std::move(q));
}

void fakeChanges::addNullQueue() {
  auto q = std::make_unique<queue>();
  q->null = true;
  queues_.push_back(std::move(q));
}

void fakeChanges::failPoint(uint32_t id, int32_t index) {
  for (auto& q : queues_) {
    // Marks the queues that exist now, so call it after add(). Each queue holds one failing index;
    // a second call replaces the first.
    if (q->id == id) q->failing = index;
  }
}

int32_t fakeChanges::count(void* self) {
  auto* f = reinterpret_cast<fakeChanges*>(self);
  return static_cast<int32_t>(f->queues_.size());
}

vst3::IParamValueQueue* fakeChanges::data(void* self, int32_t index) {
  auto* f = reinterpret_cast<fakeChanges*>(self);
  if (index < 0 || index >= static_cast<int32_t>(f->queues_.size())) return nullptr;
  queue& q = *f->queues_[static_cast<size_t>(index)];
  return q.null ? nullptr : &q.iface;
}

// The queue record starts with its interface.
uint32_t fakeChanges::qid(void* self) { return static_cast<queue*>(self)->id; }
int32_t fakeChanges::qcount(void* self) {
  return static_cast<int32_t>(static_cast<queue*>(self)->points.size());
}
vst3::tresult fakeChanges::qpoint(void* self, int32_t index, int32_t* offset, double* value) {
  auto* q = static_cast<queue*>(self);
  // Tested before the range and before any write, so a failing point leaves the caller's offset
  // and value untouched, though qcount() still counts it.
  if (index == q->failing) return vst3::kResultFalse;
  if (index < 0 || index >= static_cast<int32_t>(q->points.size())) return vst3::kInvalidArgument;
  *offset = q->points[static_cast<size_t>(index)].first;
  *value = q->points[static_cast<size_t>(index)].second;
  return vst3::kResultOk;
}

// --- fakeEvents ---

fakeEvents::fakeEvents() {
  static const vst3::IEventListVtbl vtbl = [] {
    vst3::IEventListVtbl t{};
    t.getEventCount = &fakeEvents::count;
    t.getEvent = &fakeEvents::get;
    t.addEvent = &fakeEvents::add;
    return t;
  }();
  iface_.vtbl = &vtbl;
}

namespace {
fakeEvents* owner(void* self) { return reinterpret_cast<fakeEvents*>(self); }
}  // namespace

// Velocity is stored unchecked, so tests can send 1.2 or NaN to exercise the plug-in's own
// clamping.
void fakeEvents::noteOn(int32_t offset, int16_t channel, int16_t pitch, float velocity) {
  vst3::Event e{};
  e.sampleOffset = offset;
  e.type = vst3::Event::kNoteOnEvent;
  e.noteOn.channel = channel;
  e.noteOn.pitch = pitch;
  e.noteOn.velocity = velocity;
  e.noteOn.noteId = -1;
  events.push_back(e);
}

void fakeEvents::other(int32_t offset) {
  vst3::Event e{};
  e.sampleOffset = offset;
  e.type = 2;  // data event
  events.push_back(e);
}

int32_t fakeEvents::count(void* self) { return static_cast<int32_t>(owner(self)->events.size()); }
vst3::tresult fakeEvents::get(void* self, int32_t index, vst3::Event* e) {
  fakeEvents* f = owner(self);
  if (index < 0 || index >= static_cast<int32_t>(f->events.size())) return vst3::kInvalidArgument;
  *e = f->events[static_cast<size_t>(index)];
  return vst3::kResultOk;
}
vst3::tresult fakeEvents::add(void* self, vst3::Event* e) {
  owner(self)->events.push_back(*e);
  return vst3::kResultOk;
}

// --- fakePipe ---

fakePipe::fakePipe(int32_t maxRead, int32_t maxWrite, std::vector<uint8_t> contents)
    : data(std::move(contents)), maxRead(maxRead), maxWrite(maxWrite) {
  static const vst3::IBStreamVtbl vtbl = [] {
    vst3::IBStreamVtbl t{};
    // Lives on the test's stack: references are not counted.
    t.queryInterface = [](void*, const uint8_t*, void** obj) -> vst3::tresult {
      *obj = nullptr;
      return vst3::kNoInterface;
    };
    t.addRef = [](void*) -> uint32_t { return 1; };
    t.release = [](void*) -> uint32_t { return 1; };
    t.read = &fakePipe::read;
    t.write = &fakePipe::write;
    t.seek = &fakePipe::seek;
    t.tell = &fakePipe::tell;
    return t;
  }();
  iface_.vtbl = &vtbl;
}

namespace {
fakePipe* pipe(void* self) { return reinterpret_cast<fakePipe*>(self); }
}  // namespace

vst3::tresult fakePipe::read(void* self, void* buffer, int32_t numBytes, int32_t* numBytesRead) {
  fakePipe* p = pipe(self);
  // Negative requests become 0 before the unsigned cast. With 8 bytes and maxRead 3, requests for
  // 8 give 3, 3, 2, then 0. readPos must not pass data.size(), or the subtraction wraps.
  size_t n = std::min({static_cast<size_t>(std::max(numBytes, 0)), static_cast<size_t>(p->maxRead),
                       p->data.size() - p->readPos});
  std::copy_n(p->data.begin() + static_cast<std::ptrdiff_t>(p->readPos), n,
              static_cast<uint8_t*>(buffer));
  p->readPos += n;
  if (numBytesRead) *numBytesRead = static_cast<int32_t>(n);
  return vst3::kResultOk;
}
vst3::tresult fakePipe::write(void* self, void* buffer, int32_t numBytes,
                              int32_t* numBytesWritten) {
  fakePipe* p = pipe(self);
  int32_t n = std::min(std::max(numBytes, 0), p->maxWrite);
  const auto* b = static_cast<const uint8_t*>(buffer);
  // Appends at the end whatever readPos is, so written bytes can be read back through the same
  // pipe.
  p->data.insert(p->data.end(), b, b + n);
  if (numBytesWritten) *numBytesWritten = n;
  return vst3::kResultOk;
}
vst3::tresult fakePipe::seek(void*, int64_t, int32_t, int64_t*) { return vst3::kNotImplemented; }
vst3::tresult fakePipe::tell(void*, int64_t*) { return vst3::kNotImplemented; }

// --- stereoBlock ---

stereoBlock::stereoBlock(int32_t frames) {
  for (int c = 0; c < 2; ++c) {
    in[c].assign(static_cast<size_t>(frames), 0.5f);
    // A value that is neither silence nor the recorder's 1.0 shows which output samples were never
    // written.
    out[c].assign(static_cast<size_t>(frames), -7.0f);
    inPtrs[c] = in[c].data();
    outPtrs[c] = out[c].data();
  }
  // The buses point into this object's own arrays, so the block must stay alive and in place while
  // they are used.
  inBus.numChannels = 2;
  inBus.channelBuffers32 = inPtrs;
  outBus.numChannels = 2;
  outBus.channelBuffers32 = outPtrs;
}

}  // namespace comptest
