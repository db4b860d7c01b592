// The test host's CLAP event list and streams: events come back byte for
// byte and aligned, a full list refuses instead of growing, and the streams
// make exactly the short transfers and failures they are set up for.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include "host/clap/clap_events.h"
#include "host/clap/clap_streams.h"

namespace {

// A 40-byte event of another event space, as an extension would send it.
struct foreignEvent {
  clap::event_header header;
  uint8_t payload[24];
};

TEST(ClapEventList, HandsBackEveryEventByteForByteAndAligned) {
  host::ClapEventList list(1024, 16);
  const clap::event_param_value value = host::paramValueEvent(3, 2, 0.25, clap::EVENT_IS_LIVE);
  const clap::event_param_gesture begin = host::paramGestureEvent(3, 2, true);
  foreignEvent foreign{};
  // The fields are size, time, space, type and flags. Time 7 comes after the 3 of the two other
  // events, so pushing this one last keeps time order.
  foreign.header = {sizeof foreign, 7, 0x7ABC, 1, 0};
  // Runs 1, 8, 15 up to 162 with no value twice, so a shifted or cut copy fails the memcmp below.
  for (size_t i = 0; i < sizeof foreign.payload; ++i) foreign.payload[i] = uint8_t(i * 7 + 1);

  const clap::output_events* out = list.output();
  // With the 20-byte gesture in first, the value event behind it would start at offset 20, off the
  // 8-byte grid, if the list packed events without padding.
  ASSERT_TRUE(out->try_push(out, &begin.header));
  ASSERT_TRUE(out->try_push(out, &value.header));
  ASSERT_TRUE(out->try_push(out, &foreign.header));

  const clap::input_events* in = list.input();
  ASSERT_EQ(in->size(in), 3u);
  const void* originals[] = {&begin, &value, &foreign};
  const size_t sizes[] = {sizeof begin, sizeof value, sizeof foreign};
  for (uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const clap::event_header* e = in->get(in, i);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(e) % 8, 0u) << "doubles read in place";
    EXPECT_EQ(e->size, sizes[i]);
    EXPECT_EQ(std::memcmp(e, originals[i], sizes[i]), 0);
  }
  EXPECT_EQ(in->get(in, 3), nullptr);
  EXPECT_EQ(list.outOfOrderPushes(), 0u);

  const auto* v = reinterpret_cast<const clap::event_param_value*>(in->get(in, 1));
  EXPECT_EQ(v->header.type, clap::EVENT_PARAM_VALUE);
  EXPECT_EQ(v->header.flags, clap::EVENT_IS_LIVE);
  // In CLAP -1 is the wildcard, so the event is not tied to one note, port, channel or key.
  EXPECT_EQ(v->note_id, -1);
  EXPECT_EQ(v->port_index, -1);
  EXPECT_EQ(v->channel, -1);
  EXPECT_EQ(v->key, -1);
  EXPECT_EQ(v->value, 0.25);
  EXPECT_EQ(in->get(in, 0)->type, clap::EVENT_PARAM_GESTURE_BEGIN);
  EXPECT_EQ(host::paramGestureEvent(0, 1, false).header.type, clap::EVENT_PARAM_GESTURE_END);
}

TEST(ClapEventList, RefusesWhatDoesNotFitOrIsNoEvent) {
  const clap::event_param_value value = host::paramValueEvent(0, 1, 1.0);
  const clap::event_param_gesture gesture = host::paramGestureEvent(0, 1, true);

  host::ClapEventList bytes(64, 16);  // one 56-byte event, then 8 bytes left
  EXPECT_TRUE(bytes.push(&value.header));
  EXPECT_FALSE(bytes.push(&gesture.header)) << "20 bytes take 24";
  EXPECT_EQ(bytes.size(), 1u);

  // 1024 bytes have ample room for three 24-byte slots, so the limit of 2 events is what refuses
  // the third push.
  host::ClapEventList count(1024, 2);
  EXPECT_TRUE(count.push(&gesture.header));
  EXPECT_TRUE(count.push(&gesture.header));
  EXPECT_FALSE(count.push(&gesture.header));
  EXPECT_EQ(count.size(), 2u);

  host::ClapEventList list(1024, 16);
  // Only the header is copied, and its size is set to 15, one less than a header takes. The list
  // must refuse on that field alone, since no event body follows shortHeader.
  clap::event_header shortHeader = value.header;
  shortHeader.size = sizeof(clap::event_header) - 1;
  EXPECT_FALSE(list.push(&shortHeader));
  EXPECT_FALSE(list.output()->try_push(list.output(), nullptr));
  EXPECT_EQ(list.size(), 0u);

  // Emptied, the whole store is free again.
  bytes.clear();
  // Two 56-byte events would need 112 of the 64 bytes, so this push succeeds only if clear gave
  // back the first one's room.
  EXPECT_TRUE(bytes.push(&value.header));
}

TEST(ClapEventList, CountsPushesOutOfTimeOrder) {
  host::ClapEventList list(1024, 16);
  // 2 after 4 and 1 after 9 count; the second 4 does not, as equal times are in order. Late events
  // are still accepted.
  for (uint32_t time : {0u, 4u, 4u, 2u, 9u, 1u}) {
    const clap::event_param_gesture g = host::paramGestureEvent(time, 0, true);
    ASSERT_TRUE(list.push(&g.header));
  }
  EXPECT_EQ(list.outOfOrderPushes(), 2u);
  list.clear();
  EXPECT_EQ(list.outOfOrderPushes(), 0u);
}

// Gives 1, 2, 3 up to n, so with the 10 bytes used here each position has its own value, and none
// is the 0 of an untouched buffer.
std::vector<uint8_t> bytes(size_t n) {
  std::vector<uint8_t> b(n);
  std::iota(b.begin(), b.end(), uint8_t{1});
  return b;
}

// Each case: what every call asks for and what it must answer.
struct streamCase {
  const char* what;
  host::ClapStreamLimits limits;
  std::vector<uint64_t> asks;
  std::vector<int64_t> answers;
};

TEST(ClapStreams, ReadsAsShortAndFailsWhereToldTo) {
  const std::vector<uint8_t> contents = bytes(10);
  // The limits are the chunk size, where 0 means no limit, and the byte count after which calls
  // fail. With {0, 6} the first ask for 16 gets 6 and the next gets -1. A failure due at the end
  // of the data wins over the 0 for end of stream.
  const streamCase cases[] = {
      {"whole", {}, {16, 16}, {10, 0}},
      {"chunks of 4", {4}, {16, 16, 16, 16}, {4, 4, 2, 0}},
      {"asks below the chunk", {4}, {3, 16}, {3, 4}},
      {"fails after 6", {0, 6}, {16, 16}, {6, -1}},
      {"fails at the end", {0, 10}, {10, 1}, {10, -1}},
      {"asking for 0 is no failure", {0, 0}, {0, 1}, {0, -1}},
  };
  for (const streamCase& c : cases) {
    SCOPED_TRACE(c.what);
    host::ClapInStream in(contents, c.limits);
    const clap::istream* s = in.stream();
    std::vector<uint8_t> got;
    for (size_t i = 0; i < c.asks.size(); ++i) {
      // One byte extra keeps the buffer non-empty when the ask is 0, so data() points at real
      // storage.
      std::vector<uint8_t> buf(c.asks[i] + 1);
      const int64_t n = s->read(s, buf.data(), c.asks[i]);
      EXPECT_EQ(n, c.answers[i]) << "call " << i;
      if (n > 0) got.insert(got.end(), buf.begin(), buf.begin() + n);
    }
    EXPECT_EQ(got, std::vector<uint8_t>(contents.begin(), contents.begin() + got.size()));
    EXPECT_EQ(in.position(), got.size());
  }
}

TEST(ClapStreams, WritesAsShortAndFailsWhereToldTo) {
  const std::vector<uint8_t> payload = bytes(10);
  // Each ask is what the earlier calls left over: with chunks of 3, the 10 bytes shrink to 7, 4
  // and 1.
  const streamCase cases[] = {
      {"whole", {}, {10}, {10}},
      {"chunks of 3", {3}, {10, 7, 4, 1}, {3, 3, 3, 1}},
      {"fails after 5", {0, 5}, {10, 5}, {5, -1}},
  };
  for (const streamCase& c : cases) {
    SCOPED_TRACE(c.what);
    host::ClapOutStream out(c.limits);
    const clap::ostream* s = out.stream();
    size_t sent = 0;
    for (size_t i = 0; i < c.asks.size(); ++i) {
      const int64_t n = s->write(s, payload.data() + sent, c.asks[i]);
      EXPECT_EQ(n, c.answers[i]) << "call " << i;
      if (n > 0) sent += static_cast<size_t>(n);
    }
    EXPECT_EQ(out.data(), std::vector<uint8_t>(payload.begin(), payload.begin() + sent));
    // Failed calls count too: the last case makes 2 calls though only the first one stores bytes.
    EXPECT_EQ(out.calls(), c.asks.size());
  }
}

}  // namespace
