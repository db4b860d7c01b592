// Host-side fakes for the component tests: parameter changes with full
// control over their points, an event list that records what the plug-in
// adds, and the buffers of one stereo block. No core code: the bundle tests
// use them too.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "vst3/event_interfaces.h"
#include "vst3/processor_interfaces.h"
#include "vst3/stream_interfaces.h"

namespace comptest {

// Parameter changes under the test's control: any offset, any order,
// failing points and a queue without a table.
class fakeChanges {
  vst3::IParameterChanges iface_;  // first: slots find the object from it

 public:
  fakeChanges();
  vst3::IParameterChanges* get() { return &iface_; }
  void add(uint32_t id, int32_t offset, double value);       // to the id's queue
  void addQueue(uint32_t id, int32_t offset, double value);  // always a new queue
  void addNullQueue();                                       // a queue slot answering null
  void failPoint(uint32_t id, int32_t index);                // getPoint answers kResultFalse
  void clear() { queues_.clear(); }

 private:
  struct queue {
    vst3::IParamValueQueue iface;
    uint32_t id = 0;
    std::vector<std::pair<int32_t, double>> points;
    int32_t failing = -1;
    bool null = false;
  };
  static int32_t count(void* self);
  static vst3::IParamValueQueue* data(void* self, int32_t index);
  static uint32_t qid(void* self);
  static int32_t qcount(void* self);
  static vst3::tresult qpoint(void* self, int32_t index, int32_t* offset, double* value);

  std::vector<std::unique_ptr<queue>> queues_;
};

// An event list of fixed room that records what the plug-in adds.
class fakeEvents {
  vst3::IEventList iface_;  // first: slots find the object from it

 public:
  fakeEvents();
  vst3::IEventList* get() { return &iface_; }
  void noteOn(int32_t offset, int16_t channel, int16_t pitch, float velocity);
  void other(int32_t offset);  // a data event, which the path drops
  std::vector<vst3::Event> events;

 private:
  static int32_t count(void* self);
  static vst3::tresult get(void* self, int32_t index, vst3::Event* e);
  static vst3::tresult add(void* self, vst3::Event* e);
};

// A host stream that cannot tell or seek (kNotImplemented), like a pipe:
// each read gives at most maxRead bytes and each write takes at most
// maxWrite, both legal; a read at the end gives 0 bytes.
class fakePipe {
  vst3::IBStream iface_;  // first: slots find the object from it

 public:
  fakePipe(int32_t maxRead, int32_t maxWrite, std::vector<uint8_t> contents = {});
  vst3::IBStream* get() { return &iface_; }
  std::vector<uint8_t> data;  // what was written, or what is left to read from
  size_t readPos = 0;
  int32_t maxRead, maxWrite;

 private:
  static vst3::tresult read(void* self, void* buffer, int32_t numBytes, int32_t* numBytesRead);
  static vst3::tresult write(void* self, void* buffer, int32_t numBytes, int32_t* numBytesWritten);
  static vst3::tresult seek(void* self, int64_t pos, int32_t mode, int64_t* result);
  static vst3::tresult tell(void* self, int64_t* pos);
};

// Stereo buffers of one block for one input and one output bus.
struct stereoBlock {
  explicit stereoBlock(int32_t frames);
  std::vector<float> in[2], out[2];
  float* inPtrs[2];
  float* outPtrs[2];
  vst3::AudioBusBuffers inBus{}, outBus{};
};

}  // namespace comptest
