/*
 * Tests the stream wrapper and the reader and writer adaptors against a scripted host. Single
 * calls must turn host results into counts or typed errors. ReadAll has two paths: it measures the
 * rest with tell and two seeks, or, when that is not possible, reads fixed chunks until one gives
 * nothing. The fake's request log and seek counter show which path ran, and its false lengths and
 * counts check that the wrapper does not believe the host blindly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "fake_stream.h"
#include "support/error.h"
#include "support/io.h"
#include "tarnic/component/stream_wrapper.h"
#include "tarnic/format_layer/core_errors.h"

namespace {

using streams_test::FakeStream;
using tarnic::StreamWrapper;

// Successive bytes differ by 7 modulo 256, so no value repeats within 256 bytes and a shifted or
// repeated piece shows up.
std::vector<uint8_t> counting(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + 1);
  return v;
}

// The factory refuses a null stream, but the constructor accepts one, so each operation has to
// report it.
TEST(StreamWrapper, NilStreamEverywhere) {
  EXPECT_FALSE(tarnic::NewStreamWrapper(nullptr).has_value());
  StreamWrapper w(nullptr);
  uint8_t b[4] = {};
  EXPECT_TRUE(support::is(w.Read(b).err, tarnic::ErrNilStream()));
  EXPECT_TRUE(support::is(w.Write(b).err, tarnic::ErrNilStream()));
  EXPECT_TRUE(support::is(w.Seek(0, tarnic::SeekSet).err, tarnic::ErrNilStream()));
  EXPECT_TRUE(support::is(w.Tell().err, tarnic::ErrNilStream()));
  EXPECT_TRUE(support::is(w.ReadAll().err, tarnic::ErrNilStream()));
}

TEST(StreamWrapper, EmptyBuffersDoNotCallTheHost) {
  FakeStream f;
  f.readResult = f.writeResult = vst3::kInternalError;  // would fail if called
  StreamWrapper w(f.stream());
  tarnic::CountResult r = w.Read({});
  EXPECT_EQ(r.count, 0);
  EXPECT_FALSE(r.err);
  r = w.Write({});
  EXPECT_EQ(r.count, 0);
  EXPECT_FALSE(r.err);
  EXPECT_TRUE(f.readRequests.empty());
}

TEST(StreamWrapper, HostFailuresBecomeStreamErrors) {
  struct Case {
    const char* op;
    vst3::tresult code;
    const char* text;
  };
  const Case cases[] = {
      {"read", -1, "vst3: stream read failed with tresult 0xFFFFFFFF"},
      {"write", vst3::kResultFalse, "vst3: stream write failed with tresult 0x00000001"},
      {"seek", vst3::kNotImplemented, "vst3: stream seek failed with tresult 0x00000003"},
      {"tell", vst3::kInternalError, "vst3: stream tell failed with tresult 0x00000004"},
  };
  for (const Case& c : cases) {
    FakeStream f;
    f.data = counting(8);
    // All four operations fail with the same code, so the Op recorded in the error is what tells
    // them apart.
    f.readResult = f.writeResult = f.seekResult = f.tellResult = c.code;
    StreamWrapper w(f.stream());
    uint8_t b[4] = {};
    support::Error err;
    std::string op = c.op;
    if (op == "read") err = w.Read(b).err;
    if (op == "write") err = w.Write(b).err;
    if (op == "seek") err = w.Seek(1, tarnic::SeekSet).err;
    if (op == "tell") err = w.Tell().err;
    ASSERT_TRUE(err) << op;
    // The code is printed as eight hex digits of its unsigned value, so -1 reads 0xFFFFFFFF.
    EXPECT_EQ(err.message(), c.text);
    // The failure must match the general sentinel and still give up its own type with the
    // operation and the host's code.
    EXPECT_TRUE(support::is(err, tarnic::ErrStreamFailure())) << op;
    const auto* se = support::as<tarnic::StreamError>(err);
    ASSERT_NE(se, nullptr);
    EXPECT_EQ(se->Op, op);
    EXPECT_EQ(se->Code, c.code);
  }
}

TEST(StreamWrapper, ReadGivesShortCountsAndRejectsImpossibleOnes) {
  FakeStream f;
  f.data = counting(10);
  f.maxRead = 3;
  StreamWrapper w(f.stream());
  uint8_t b[8] = {};
  tarnic::CountResult r = w.Read(b);
  EXPECT_EQ(r.count, 3);
  EXPECT_FALSE(r.err);
  // The host was asked for the full 8 bytes; the short count came from it, and Read does not
  // retry.
  EXPECT_EQ(f.readRequests.back(), 8);

  // The host really copies 8 bytes but reports -92 or 9. Both are outside 0 to 8, so the count is
  // dropped and not passed on.
  for (int32_t extra : {-100, 1}) {
    FakeStream lie;
    lie.data = counting(10);
    lie.extraReadCount = extra;  // negative, or more than was asked
    tarnic::CountResult bad = StreamWrapper(lie.stream()).Read(b);
    EXPECT_TRUE(support::is(bad.err, tarnic::ErrInvalidLength())) << extra;
    EXPECT_EQ(bad.count, 0);
  }
}

// Write makes a single attempt: the caller gets the error together with how much was taken, and so
// can go on from there.
TEST(StreamWrapper, ShortWriteKeepsTheCount) {
  FakeStream f;
  f.maxWrite = 3;
  const std::vector<uint8_t> src = counting(10);
  tarnic::CountResult r = StreamWrapper(f.stream()).Write(src);
  EXPECT_EQ(r.count, 3);
  EXPECT_TRUE(support::is(r.err, tarnic::ErrShortWrite()));
  EXPECT_EQ(r.err.message(), "short write");
}

TEST(StreamWrapper, WriteAllGoesOnAfterShortWritesAndStopsAtAStuckHost) {
  const std::vector<uint8_t> src = counting(10);
  FakeStream f;
  // Ten bytes go out as 3, 3, 3 and 1.
  f.maxWrite = 3;
  support::IOResult all = StreamWrapper(f.stream()).WriteAll(src);
  EXPECT_FALSE(all.err);
  EXPECT_EQ(all.count, 10u);
  EXPECT_EQ(f.data, src);

  FakeStream stuck;
  // A host that takes nothing yet reports success would keep a plain retry loop running for ever,
  // so a write without progress ends in an error.
  stuck.maxWrite = 0;
  support::IOResult none = StreamWrapper(stuck.stream()).WriteAll(src);
  EXPECT_TRUE(support::is(none.err, tarnic::ErrShortWrite()));
  EXPECT_EQ(none.count, 0u);

  FakeStream broken;
  broken.writeResult = vst3::kInternalError;
  support::IOResult failed = StreamWrapper(broken.stream()).WriteAll(src);
  EXPECT_TRUE(support::is(failed.err, tarnic::ErrStreamFailure()));

  support::IOResult nil = StreamWrapper(nullptr).WriteAll(src);
  EXPECT_TRUE(support::is(nil.err, tarnic::ErrNilStream()));
  FakeStream untouched;
  untouched.writeResult = vst3::kInternalError;  // would fail if called
  EXPECT_FALSE(StreamWrapper(untouched.stream()).WriteAll({}).err);
}

TEST(StreamWrapper, SeekAndTellReportTheHostPosition) {
  FakeStream f;
  f.data = counting(30);
  StreamWrapper w(f.stream());
  // 5 before the end of 30 bytes is 25, and 2 further is 27; the wrapper returns the host's
  // position, not the offset it was given.
  EXPECT_EQ(w.Seek(-5, tarnic::SeekEnd).pos, 25);
  EXPECT_EQ(w.Seek(2, tarnic::SeekCur).pos, 27);
  EXPECT_EQ(w.Tell().pos, 27);
}

TEST(ReadAll, MeasuredPathReadsFromTheCurrentPosition) {
  FakeStream f;
  f.data = counting(30);
  f.pos = 10;
  // The 20 remaining bytes arrive as 7, 7 and 6.
  f.maxRead = 7;  // the loop must keep reading past short reads
  tarnic::BytesResult r = StreamWrapper(f.stream()).ReadAll();
  ASSERT_FALSE(r.err);
  EXPECT_EQ(r.bytes, std::vector<uint8_t>(f.data.begin() + 10, f.data.end()));
  EXPECT_EQ(f.pos, 30);
}

TEST(ReadAll, AtTheEndGivesNothingAndSeeksBack) {
  FakeStream f;
  f.data = counting(30);
  f.pos = 30;
  tarnic::BytesResult r = StreamWrapper(f.stream()).ReadAll();
  EXPECT_FALSE(r.err);
  EXPECT_TRUE(r.bytes.empty());
  // Measuring moves the host to its end and back, so the position must be as before even though no
  // read was made.
  EXPECT_EQ(f.pos, 30);
  EXPECT_TRUE(f.readRequests.empty());
}

// Seek calls in ReadAll: 0 to the end, 1 back to the start.
TEST(ReadAll, FailedSeekBack) {
  struct Case {
    const char* name;
    int64_t start;
    bool wantErr;
    size_t wantBytes;
  };
  const Case cases[] = {
      // Nothing left: the failed seek back is the result.
      {"at the end", 30, true, 0},
      // Something left: fall back to chunked reads from where the stream is.
      {"inside", 10, false, 0},
  };
  for (const Case& c : cases) {
    FakeStream f;
    f.data = counting(30);
    f.pos = c.start;
    f.failSeekCall = 1;
    tarnic::BytesResult r = StreamWrapper(f.stream()).ReadAll();
    EXPECT_EQ(f.seekCalls, 2) << c.name;
    if (c.wantErr) {
      EXPECT_EQ(r.err.message(), "vst3: stream seek failed with tresult 0x00000004") << c.name;
    } else {
      // The seek to the end has already moved the stream to 30 when the seek back fails. The
      // chunked read therefore starts at the end, asks once, gets 0 bytes and returns an empty
      // result without an error.
      EXPECT_FALSE(r.err) << c.name << ": " << r.err.message();
      EXPECT_EQ(f.readRequests, std::vector<int32_t>{tarnic::readChunkSize}) << c.name;
    }
    EXPECT_EQ(r.bytes.size(), c.wantBytes) << c.name;
  }
}

// Only a read that gives 0 bytes ends the chunked path. The fault this
// guards against: a non-seekable host stream giving fewer bytes than asked
// (legal) was taken to be at its end, and setState failed on the cut state.
TEST(ReadAll, ChunkedPathWhenTellFailsReadsUntilAReadGivesNothing) {
  struct Case {
    size_t size;
    int32_t maxRead;  // -1: as much as asked
    size_t reads;     // the last one gives 0
  };
  // The count includes the empty read at the end. 8292 bytes take 4096, 4096, 100 and 0; 5000
  // bytes with at most 4095 per read take 4095, 905 and 0.
  const Case cases[] = {
      {2 * 4096 + 100, -1, 4}, {2 * 4096, -1, 3}, {0, -1, 1}, {5000, 100, 51}, {5000, 4095, 3},
  };
  for (const Case& c : cases) {
    FakeStream f;
    f.data = counting(c.size);
    f.maxRead = c.maxRead;
    f.tellResult = vst3::kNotImplemented;
    tarnic::BytesResult r = StreamWrapper(f.stream()).ReadAll();
    ASSERT_FALSE(r.err) << c.size << "/" << c.maxRead;
    EXPECT_EQ(r.bytes, f.data) << c.size << "/" << c.maxRead;
    // Every request asks for a full chunk, also after a short read.
    EXPECT_EQ(f.readRequests, std::vector<int32_t>(c.reads, 4096)) << c.size << "/" << c.maxRead;
  }
}

TEST(ReadAll, ChunkedPathWhenSeekFailsAndReadErrorsPassThrough) {
  FakeStream f;
  f.data = counting(100);
  // Here tell works and the seek to the end fails, which must lead to the chunked path as well.
  f.seekResult = vst3::kNotImplemented;
  tarnic::BytesResult r = StreamWrapper(f.stream()).ReadAll();
  ASSERT_FALSE(r.err);
  EXPECT_EQ(r.bytes, f.data);

  FakeStream broken;
  broken.data = counting(100);
  broken.readResult = vst3::kInternalError;
  r = StreamWrapper(broken.stream()).ReadAll();
  EXPECT_TRUE(support::is(r.err, tarnic::ErrStreamFailure()));
  EXPECT_TRUE(r.bytes.empty());
}

// The fake reports a length without holding the bytes, so only the reader's
// own buffer is ever allocated.
TEST(ReadAll, LengthLimit) {
  FakeStream over;
  over.data = counting(16);
  // One byte over the limit is refused before any read.
  over.reportedEnd = tarnic::MaxStreamSize + 1;
  tarnic::BytesResult r = StreamWrapper(over.stream()).ReadAll();
  EXPECT_TRUE(support::is(r.err, tarnic::ErrInvalidLength()));
  EXPECT_EQ(r.err.message(), "invalid length");
  EXPECT_TRUE(over.readRequests.empty());

  FakeStream exact;
  exact.data = counting(16);
  exact.reportedEnd = tarnic::MaxStreamSize;
  r = StreamWrapper(exact.stream()).ReadAll();
  ASSERT_FALSE(r.err);
  EXPECT_EQ(r.bytes, exact.data);
  ASSERT_FALSE(exact.readRequests.empty());
  // The limit itself is allowed, and the first request covers the whole claimed length. The host
  // holds only 16 bytes, so the result must be cut to what arrived.
  EXPECT_EQ(exact.readRequests.front(), tarnic::MaxStreamSize);
}

TEST(ReadAll, HostsThatLieAboutTheirLength) {
  // Claims more than it holds: what arrived, nothing past it.
  FakeStream longer;
  longer.data = counting(40);
  // The read that gives 0 bytes ends the loop long before 4000 is reached.
  longer.reportedEnd = 4000;
  tarnic::BytesResult r = StreamWrapper(longer.stream()).ReadAll();
  ASSERT_FALSE(r.err);
  EXPECT_EQ(r.bytes, longer.data);

  // Claims less than it holds: exactly the claimed length.
  FakeStream shorter;
  shorter.data = counting(40);
  shorter.reportedEnd = 25;
  r = StreamWrapper(shorter.stream()).ReadAll();
  ASSERT_FALSE(r.err);
  EXPECT_EQ(r.bytes, std::vector<uint8_t>(shorter.data.begin(), shorter.data.begin() + 25));

  // A read that reports more bytes than asked for.
  FakeStream overcount;
  overcount.data = counting(40);
  // The 40 bytes are all copied, but the host reports 1040.
  overcount.extraReadCount = 1000;
  r = StreamWrapper(overcount.stream()).ReadAll();
  EXPECT_TRUE(support::is(r.err, tarnic::ErrInvalidLength()));

  // A start position so far below the end that the length overflows.
  FakeStream wild;
  wild.data = counting(40);
  wild.lyingTell = true;
  // 100 minus INT64_MIN does not fit in int64_t, so the length must be checked without relying on
  // the subtraction.
  wild.reportedTell = std::numeric_limits<int64_t>::min();
  wild.reportedEnd = 100;
  r = StreamWrapper(wild.stream()).ReadAll();
  EXPECT_TRUE(support::is(r.err, tarnic::ErrInvalidLength()));

  // A start beyond the end: nothing to read.
  FakeStream past;
  past.data = counting(40);
  // From 90 to an end at 40 the length is negative, which counts as empty and not as an invalid
  // length.
  past.reportedTell = 90;
  r = StreamWrapper(past.stream()).ReadAll();
  EXPECT_FALSE(r.err);
  EXPECT_TRUE(r.bytes.empty());
}

TEST(StreamAdaptors, ReaderEndsWithEOFAndWriterTakesShortWritesInTurn) {
  FakeStream f;
  f.data = counting(9);
  f.maxRead = 2;
  tarnic::StreamReader reader(StreamWrapper(f.stream()));
  uint8_t b[9] = {};
  // The reader returns at most 2 bytes at a time here, so readFull needs five reads to fill 9.
  ASSERT_FALSE(support::readFull(reader, b));
  EXPECT_EQ(std::vector<uint8_t>(b, b + 9), f.data);
  support::IOResult end = reader.read(b);
  EXPECT_EQ(end.count, 0u);
  // The wrapper reports the end as a count of 0 without an error; the adaptor turns that into the
  // EOF that the io helpers expect.
  EXPECT_TRUE(support::is(end.err, support::ErrEOF()));
  uint32_t v = 0;
  EXPECT_TRUE(support::is(support::readU32(reader, v), support::ErrEOF()));

  FakeStream broken;
  broken.readResult = -1;
  tarnic::StreamReader failing(StreamWrapper(broken.stream()));
  // A host failure must stay distinguishable from the end of the stream.
  EXPECT_TRUE(support::is(failing.read(b).err, tarnic::ErrStreamFailure()));

  FakeStream sink;
  tarnic::StreamWriter writer(StreamWrapper(sink.stream()));
  ASSERT_FALSE(support::writeU32(writer, 0x04030201));
  // The value is written lowest byte first.
  EXPECT_EQ(sink.data, (std::vector<uint8_t>{1, 2, 3, 4}));

  FakeStream tight;
  // The writer has to make four host calls of one byte each and still report one complete write.
  tight.maxWrite = 1;
  tarnic::StreamWriter byteWise(StreamWrapper(tight.stream()));
  const uint8_t four[4] = {9, 8, 7, 6};
  support::IOResult w = byteWise.write(four);
  EXPECT_FALSE(w.err);
  EXPECT_EQ(w.count, 4u);
  EXPECT_EQ(tight.data, (std::vector<uint8_t>{9, 8, 7, 6}));

  FakeStream full;
  // As with WriteAll, no progress gives a short-write error and a count of 0.
  full.maxWrite = 0;
  tarnic::StreamWriter stuck(StreamWrapper(full.stream()));
  w = stuck.write(four);
  EXPECT_TRUE(support::is(w.err, tarnic::ErrShortWrite()));
  EXPECT_EQ(w.count, 0u);
}

}  // namespace
