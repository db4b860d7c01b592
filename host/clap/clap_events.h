// The host's CLAP event list for one process or flush call: the same store
// serves as the input list (size, get) and as the output list (try_push).
//
// Events are flat records of header.size bytes, copied in on push and kept
// 8-byte aligned so that records with doubles read in place. The store is
// allocated at construction and never grows: a push past its bytes or its
// event count answers false and stores nothing, as a real host's full list
// would. Filled and read around one call on the thread that makes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "clap/events.h"

namespace host {

class ClapEventList {
 public:
  ClapEventList(size_t capacityBytes, uint32_t maxEvents);
  ClapEventList(const ClapEventList&) = delete;
  ClapEventList& operator=(const ClapEventList&) = delete;

  // Valid while the list lives; the plug-in sees the current contents.
  const clap::input_events* input() const { return &input_; }
  const clap::output_events* output() const { return &output_; }

  // What try_push does: false for a null event, a size below the header or
  // a list without room.
  bool push(const clap::event_header* event);
  uint32_t size() const { return static_cast<uint32_t>(offsets_.size()); }
  // Null for an index out of range.
  const clap::event_header* at(uint32_t index) const;
  // Pushes whose time was below the time of the event before them: the
  // output list must be filled in time order.
  uint32_t outOfOrderPushes() const { return outOfOrder_; }
  // Empties the list; the store is kept.
  void clear();

 private:
  static uint32_t listSize(const clap::input_events* list);
  static const clap::event_header* listGet(const clap::input_events* list, uint32_t index);
  static bool listPush(const clap::output_events* list, const clap::event_header* event);

  std::vector<uint64_t> store_;  // 8-byte units, so every event starts aligned
  size_t used_ = 0;              // in units
  std::vector<size_t> offsets_;  // in units
  uint32_t maxEvents_;
  uint32_t outOfOrder_ = 0;
  clap::input_events input_;
  clap::output_events output_;
};

// Records as a host sends them: a plain (not per-note) value change at
// `time`, and a gesture edge.
clap::event_param_value paramValueEvent(uint32_t time, clap::id paramId, double value,
                                        uint32_t flags = 0);
clap::event_param_gesture paramGestureEvent(uint32_t time, clap::id paramId, bool begin);

}  // namespace host
