// The events a plug-in pushed into a host list, read back in a form tests
// compare whole, and the check that its gestures are balanced.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "clap/events.h"
#include "host/clap/clap_events.h"

namespace claptest {

struct Got {
  uint16_t type = 0;
  clap::id id = 0;
  double value = 0;  // values only
  uint32_t flags = 0;
  uint32_t time = 0;
  bool operator==(const Got&) const = default;
};

inline void PrintTo(const Got& g, std::ostream* os) {
  const char* kind = g.type == clap::EVENT_PARAM_GESTURE_BEGIN ? "begin"
                     : g.type == clap::EVENT_PARAM_GESTURE_END ? "end"
                     : g.type == clap::EVENT_PARAM_VALUE       ? "value"
                                                               : "other";
  *os << kind << "(" << g.id;
  if (g.type == clap::EVENT_PARAM_VALUE) *os << ", " << g.value;
  if (g.flags != 0) *os << ", flags " << g.flags;
  if (g.time != 0) *os << ", at " << g.time;
  *os << ")";
}

inline Got begin(clap::id id) { return {clap::EVENT_PARAM_GESTURE_BEGIN, id, 0, 0, 0}; }
inline Got end(clap::id id) { return {clap::EVENT_PARAM_GESTURE_END, id, 0, 0, 0}; }
inline Got value(clap::id id, double plain, uint32_t flags = 0) {
  return {clap::EVENT_PARAM_VALUE, id, plain, flags, 0};
}

// Every event of the list; one that is not a whole parameter event of the
// core space fails the test and reads as type "other".
inline std::vector<Got> received(const host::ClapEventList& list) {
  std::vector<Got> out;
  for (uint32_t i = 0; i < list.size(); ++i) {
    const clap::event_header* h = list.at(i);
    Got g;
    g.type = h->type;
    g.flags = h->flags;
    g.time = h->time;
    EXPECT_EQ(h->space_id, clap::CORE_EVENT_SPACE_ID);
    if (h->type == clap::EVENT_PARAM_VALUE && h->size == sizeof(clap::event_param_value)) {
      clap::event_param_value e;
      std::memcpy(&e, h, sizeof e);
      g.id = e.param_id;
      g.value = e.value;
      EXPECT_EQ(e.cookie, nullptr);
      EXPECT_EQ(e.note_id, -1);
      EXPECT_EQ(e.port_index, -1);
      EXPECT_EQ(e.channel, -1);
      EXPECT_EQ(e.key, -1);
    } else if ((h->type == clap::EVENT_PARAM_GESTURE_BEGIN ||
                h->type == clap::EVENT_PARAM_GESTURE_END) &&
               h->size == sizeof(clap::event_param_gesture)) {
      clap::event_param_gesture e;
      std::memcpy(&e, h, sizeof e);
      g.id = e.param_id;
    } else {
      ADD_FAILURE() << "event of type " << h->type << " and size " << h->size;
      g.type = 0xffff;
    }
    out.push_back(g);
  }
  return out;
}

// No gesture begun twice, none ended that is not open, none left open.
inline void expectBalanced(const std::vector<Got>& events) {
  std::vector<clap::id> open;
  for (size_t i = 0; i < events.size(); ++i) {
    const Got& g = events[i];
    auto it = std::find(open.begin(), open.end(), g.id);
    if (g.type == clap::EVENT_PARAM_GESTURE_BEGIN) {
      EXPECT_EQ(it, open.end()) << "begun twice: " << g.id << " at " << i;
      open.push_back(g.id);
    } else if (g.type == clap::EVENT_PARAM_GESTURE_END) {
      ASSERT_NE(it, open.end()) << "ended but not open: " << g.id << " at " << i;
      open.erase(it);
    }
  }
  EXPECT_TRUE(open.empty()) << open.size() << " gestures left open";
}

}  // namespace claptest
