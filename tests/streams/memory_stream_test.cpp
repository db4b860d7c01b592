/*
 * Tests the in-memory stream through its C function table: growth, reads, seeks, argument checks
 * and reference counts. A small fixture owns one reference per stream, and the last test runs the
 * core's wrapper and writer over the same stream. Results are checked both through the calls and
 * in the stream's public fields.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "bridge/core_memory_stream.h"
#include "tarnic/component/stream_wrapper.h"
#include "vst3/stream_interfaces.h"

namespace {

using bridge::CoreMemoryStream;

// Owns the reference that creation returns and drops it at the end of the test, so tests must
// balance only the references they add themselves.
struct MemStream {
  explicit MemStream(int32_t seekable = 1) : s(bridge::coreMemStreamNew(seekable)) {}
  ~MemStream() {
    if (s != nullptr) bridge::coreMemStreamRelease(s);
  }
  vst3::tresult write(const std::vector<uint8_t>& b, int32_t* n = nullptr) {
    // The table's write takes a non-const buffer, hence the cast.
    return s->lpVtbl->write(s, const_cast<uint8_t*>(b.data()), static_cast<int32_t>(b.size()), n);
  }
  vst3::tresult seek(int64_t pos, int32_t mode, int64_t* result = nullptr) {
    return s->lpVtbl->seek(s, pos, mode, result);
  }
  CoreMemoryStream* s;
};

TEST(CoreMemoryStream, GrowthAndZeroFilledGap) {
  MemStream m;
  ASSERT_NE(m.s, nullptr);
  EXPECT_EQ(m.s->refCount, 1);
  EXPECT_EQ(m.s->capacity, 0);

  int32_t n = -1;
  ASSERT_EQ(m.write(std::vector<uint8_t>(10, 0xAA), &n), vst3::kResultOk);
  EXPECT_EQ(n, 10);
  // The buffer is allocated by the first write, not at creation, and grows in steps: 10 bytes give
  // 64, 100 give 128 and 201 give 256.
  EXPECT_EQ(m.s->capacity, 64);
  EXPECT_EQ(m.s->size, 10);

  // Going back to 0 makes the second write overlay the first, so the size becomes 100 and not 110.
  ASSERT_EQ(m.seek(0, vst3::kIBSeekSet), vst3::kResultOk);
  ASSERT_EQ(m.write(std::vector<uint8_t>(100, 0xBB)), vst3::kResultOk);
  EXPECT_EQ(m.s->capacity, 128);
  EXPECT_EQ(m.s->size, 100);

  int64_t at = -1;
  // A seek past the end only moves the position. The write that follows extends the stream, and
  // the bytes between 100 and 200 must read as zero even though the buffer has been reallocated.
  ASSERT_EQ(m.seek(200, vst3::kIBSeekSet, &at), vst3::kResultOk);
  EXPECT_EQ(at, 200);
  ASSERT_EQ(m.write({0xCC}), vst3::kResultOk);
  EXPECT_EQ(m.s->size, 201);
  EXPECT_EQ(m.s->capacity, 256);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(m.s->data[i], 0xBB) << i;
  for (int i = 100; i < 200; ++i) ASSERT_EQ(m.s->data[i], 0) << i;
  EXPECT_EQ(m.s->data[200], 0xCC);
}

TEST(CoreMemoryStream, ReadsWhatWasWrittenAndStopsAtTheEnd) {
  MemStream m;
  ASSERT_EQ(m.write({1, 2, 3, 4, 5}), vst3::kResultOk);
  ASSERT_EQ(m.seek(1, vst3::kIBSeekSet), vst3::kResultOk);
  uint8_t b[8] = {};
  int32_t n = -1;
  ASSERT_EQ(m.s->lpVtbl->read(m.s, b, 8, &n), vst3::kResultOk);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(std::vector<uint8_t>(b, b + 4), (std::vector<uint8_t>{2, 3, 4, 5}));
  // Reading at the end is a success with a count of 0, not an error; callers detect the end by
  // that count.
  ASSERT_EQ(m.s->lpVtbl->read(m.s, b, 8, &n), vst3::kResultOk);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(m.seek(50, vst3::kIBSeekSet), vst3::kResultOk);  // past the end
  ASSERT_EQ(m.s->lpVtbl->read(m.s, b, 8, &n), vst3::kResultOk);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(m.s->lpVtbl->read(m.s, b, 8, nullptr), vst3::kResultOk);
}

TEST(CoreMemoryStream, ArgumentChecks) {
  MemStream m;
  ASSERT_EQ(m.write({1, 2, 3}), vst3::kResultOk);
  // The table is used directly, since a null stream has no lpVtbl to call through.
  const vst3::IBStreamVtbl* t = &bridge::coreMemStreamVtbl;
  uint8_t b[4] = {};
  int64_t pos = 0;
  EXPECT_EQ(t->read(nullptr, b, 1, nullptr), vst3::kInvalidArgument);
  EXPECT_EQ(t->read(m.s, b, -1, nullptr), vst3::kInvalidArgument);
  EXPECT_EQ(t->read(m.s, nullptr, 1, nullptr), vst3::kInvalidArgument);
  // A null buffer is accepted when the count is 0, for reads and writes alike.
  EXPECT_EQ(t->read(m.s, nullptr, 0, nullptr), vst3::kResultOk);
  EXPECT_EQ(t->write(nullptr, b, 1, nullptr), vst3::kInvalidArgument);
  EXPECT_EQ(t->write(m.s, b, -1, nullptr), vst3::kInvalidArgument);
  EXPECT_EQ(t->write(m.s, nullptr, 1, nullptr), vst3::kInvalidArgument);
  EXPECT_EQ(t->write(m.s, nullptr, 0, nullptr), vst3::kResultOk);
  EXPECT_EQ(t->seek(nullptr, 0, vst3::kIBSeekSet, nullptr), vst3::kInvalidArgument);
  EXPECT_EQ(t->tell(nullptr, &pos), vst3::kInvalidArgument);
  EXPECT_EQ(t->tell(m.s, nullptr), vst3::kInvalidArgument);
  EXPECT_EQ(t->addRef(nullptr), 0u);
  EXPECT_EQ(t->release(nullptr), 0u);
}

// Each case starts from a fresh stream of 10 bytes. A refused seek must leave the position where
// it was, so tell is checked after failures too: -11 from the end would be -1, and the stream
// stays at 0.
TEST(CoreMemoryStream, SeekRules) {
  struct Case {
    int64_t start;
    int64_t pos;
    int32_t mode;
    vst3::tresult want;
    int64_t wantPos;  // where the stream is afterwards
  };
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const Case cases[] = {
      {2, 7, vst3::kIBSeekSet, vst3::kResultOk, 7},
      {2, -1, vst3::kIBSeekSet, vst3::kInvalidArgument, 2},
      {2, 3, vst3::kIBSeekCur, vst3::kResultOk, 5},
      {2, -3, vst3::kIBSeekCur, vst3::kInvalidArgument, 2},
      {2, kMax, vst3::kIBSeekCur, vst3::kInvalidArgument, 2},  // overflow
      {0, -4, vst3::kIBSeekEnd, vst3::kResultOk, 6},           // size is 10
      {0, -11, vst3::kIBSeekEnd, vst3::kInvalidArgument, 0},
      {0, kMax, vst3::kIBSeekEnd, vst3::kInvalidArgument, 0},
      {0, 1000, vst3::kIBSeekEnd, vst3::kResultOk, 1010},
      {4, 0, 3, vst3::kInvalidArgument, 4},
  };
  for (const Case& c : cases) {
    MemStream m;
    ASSERT_EQ(m.write(std::vector<uint8_t>(10, 1)), vst3::kResultOk);
    ASSERT_EQ(m.seek(c.start, vst3::kIBSeekSet), vst3::kResultOk);
    EXPECT_EQ(m.seek(c.pos, c.mode), c.want) << c.pos << " mode " << c.mode;
    int64_t pos = -1;
    ASSERT_EQ(m.s->lpVtbl->tell(m.s, &pos), vst3::kResultOk);
    EXPECT_EQ(pos, c.wantPos) << c.pos << " mode " << c.mode;
  }
}

// Without seeking, tell is refused as well, while writing still works. ReadAll's chunked path
// depends on that refusal.
TEST(CoreMemoryStream, NotSeekable) {
  MemStream m(0);
  ASSERT_EQ(m.write({1, 2}), vst3::kResultOk);
  int64_t pos = 0;
  EXPECT_EQ(m.seek(0, vst3::kIBSeekSet), vst3::kNotImplemented);
  EXPECT_EQ(m.s->lpVtbl->tell(m.s, &pos), vst3::kNotImplemented);
}

TEST(CoreMemoryStream, WriteFarPastTheEndFailsCleanly) {
  MemStream m;
  // 2^41 is past the growth limit; near INT64_MAX the end would overflow.
  for (int64_t at : {int64_t{1} << 42, std::numeric_limits<int64_t>::max() - 1}) {
    // The seek itself succeeds because it allocates nothing. The write must fail before it changes
    // the size.
    ASSERT_EQ(m.seek(at, vst3::kIBSeekSet), vst3::kResultOk);
    EXPECT_EQ(m.write({1, 2, 3}), vst3::kOutOfMemory) << at;
    EXPECT_EQ(m.s->size, 0);
  }
}

TEST(CoreMemoryStream, QueryInterfaceAndReferenceCount) {
  MemStream m;
  // A non-null start value shows that a refused query really clears the pointer.
  void* obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(m.s->lpVtbl->queryInterface(m.s, vst3::IBStream_iid.bytes, &obj), vst3::kResultOk);
  EXPECT_EQ(obj, m.s);
  EXPECT_EQ(m.s->lpVtbl->queryInterface(m.s, vst3::FUnknown_iid.bytes, &obj), vst3::kResultOk);
  // One reference from creation plus one for each of the two successful queries. The refused
  // queries below add none, which is why addRef then gives 4.
  EXPECT_EQ(m.s->refCount, 3);
  EXPECT_EQ(m.s->lpVtbl->queryInterface(m.s, vst3::ISizeableStream_iid.bytes, &obj),
            vst3::kNoInterface);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(m.s->lpVtbl->queryInterface(m.s, vst3::IBStream_iid.bytes, nullptr),
            vst3::kInvalidArgument);
  EXPECT_EQ(m.s->lpVtbl->queryInterface(nullptr, vst3::IBStream_iid.bytes, &obj),
            vst3::kInvalidArgument);
  EXPECT_EQ(m.s->lpVtbl->addRef(m.s), 4u);
  EXPECT_EQ(m.s->lpVtbl->release(m.s), 3u);
  EXPECT_EQ(m.s->lpVtbl->release(m.s), 2u);
  EXPECT_EQ(bridge::coreMemStreamRelease(m.s), 1u);
  // The fixture drops the last reference; ASan checks the free.
}

// End to end: the core's wrapper and adaptors over the ABI layer's stream.
TEST(CoreMemoryStream, RoundTripThroughTheWrapper) {
  MemStream m;
  tarnic::StreamWrapper w(bridge::asIBStream(m.s));
  std::vector<uint8_t> payload(10000);
  // Mixing in the high byte keeps the 256-byte blocks from being identical: byte 0 is 0 but byte
  // 256 is 1. A chunk that was lost, repeated or swapped would therefore show.
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i ^ (i >> 8));
  tarnic::StreamWriter writer(w);
  ASSERT_FALSE(writer.write(payload).err);
  // ReadAll starts at the current position, so 9900 of the 10000 bytes are expected and the stream
  // ends up at 10000.
  ASSERT_FALSE(w.Seek(100, tarnic::SeekSet).err);
  tarnic::BytesResult all = w.ReadAll();
  ASSERT_FALSE(all.err);
  EXPECT_EQ(all.bytes, std::vector<uint8_t>(payload.begin() + 100, payload.end()));
  EXPECT_EQ(w.Tell().pos, 10000);

  MemStream plain(0);  // cannot tell: the chunked path
  tarnic::StreamWrapper pw(bridge::asIBStream(plain.s));
  ASSERT_FALSE(tarnic::StreamWriter(pw).write(payload).err);
  // This stream refuses to seek, so the test rewinds it by setting the field.
  plain.s->pos = 0;
  all = pw.ReadAll();
  ASSERT_FALSE(all.err);
  EXPECT_EQ(all.bytes, payload);
}

}  // namespace
