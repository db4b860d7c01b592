/*
 * Checks how the state manager writes parameter values to a byte stream and reads them back:
 * magic, version, count, id and value pairs, a marker and an optional custom block. Bytes
 * assembles streams by hand, including broken ones, and Fixture supplies a registry with three
 * parameters to load into or save from. The failure tests compare the exact message, the
 * underlying error and, for loads, the parameter bits before and after. BrokenReader and
 * FailingWriter stand at the ends of the stream to inject I/O errors at a chosen byte.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "framework/param/builder.h"
#include "framework/state/manager.h"
#include "support/format.h"
#include "tests/common/alloc_counter.h"

namespace {

// Little-endian stream assembly.
struct Bytes {
  std::vector<uint8_t> b;
  Bytes& raw(std::string_view s) {
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  // Shifting out the low byte first fixes the order whatever the host uses: u32(2) appends 2, 0,
  // 0, 0.
  Bytes& u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  Bytes& u64(uint64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  // Stores the bit pattern, so NaN and the smallest subnormal value go into the stream unchanged.
  Bytes& f64(double v) { return u64(std::bit_cast<uint64_t>(v)); }
  Bytes& entry(uint32_t id, double v) { return u32(id).f64(v); }
  // The count is written as given and not compared with the entries that follow, so a stream can
  // claim more than it holds.
  Bytes& head(uint32_t version, uint32_t count) { return raw("TARNIC").u32(version).u32(count); }
};

// ps owns the parameters while reg is given their raw pointers. The starting values are exact in
// binary and differ from the 0.9 that the failing streams carry for id 1, so an entry applied too
// early shows up in bits().
struct Fixture {
  param::Registry reg;
  std::vector<std::unique_ptr<param::Parameter>> ps;
  Fixture() {
    for (uint32_t id : {1u, 2u, 3u}) {
      ps.push_back(param::New(id, "p" + std::to_string(id)).Build());
      EXPECT_FALSE(reg.Add(ps.back().get()));
    }
    set({0.125, 0.25, 0.5});
  }
  // Needs at least as many values as there are parameters, since v is indexed without a check.
  void set(std::vector<double> v) {
    for (size_t i = 0; i < ps.size(); ++i) ps[i]->SetNormalized(v[i]);
  }
  // Bit patterns make the comparison exact: 0.0 and -0.0 differ, and a NaN would equal itself.
  std::vector<uint64_t> bits() const {
    std::vector<uint64_t> out;
    for (const auto& p : ps) out.push_back(std::bit_cast<uint64_t>(p->GetNormalized()));
    return out;
  }
};

support::Error load(const state::Manager& m, const std::vector<uint8_t>& bytes) {
  support::BytesReader r(bytes);
  return m.Load(r);
}

// A loader that reads n bytes and keeps them.
state::CustomLoadFunc readN(size_t n, std::vector<uint8_t>* got, support::Error fail = {}) {
  // Captures by value, so the loader can outlive this call, but it keeps only the pointer: the
  // vector behind got has to live until the load is over.
  return [=](support::Reader& r) -> support::Error {
    got->assign(n, 0);
    // A short read is reported ahead of fail, so fail only comes back once all n bytes have
    // arrived.
    if (auto err = support::readFull(r, *got)) return err;
    return fail;
  };
}

TEST(StateLoad, FailuresChangeNoParameter) {
  support::Error loaderFailure = support::newError("bank rejected");
  std::vector<uint8_t> got;
  struct Case {
    const char* name;
    Bytes stream;
    state::CustomLoadFunc loader;
    std::string message;
    support::Error sentinel;
  };
  // The cases move along the stream, from an empty one to a payload cut short. From the partial
  // value on they begin with a valid entry(1, 0.9), so a manager that applied entries while still
  // reading would be caught by the bits check.
  Case cases[] = {
      {"empty", Bytes{}, nullptr, "read state header: EOF", support::ErrEOF()},
      {"short magic", Bytes{}.raw("TARN"), nullptr, "read state header: unexpected EOF",
       support::ErrUnexpectedEOF()},
      {"bad magic", Bytes{}.raw("TARNIX").u32(2).u32(0).u32(0), nullptr,
       "invalid state format: bad magic header", state::ErrInvalidFormat()},
      {"magic only", Bytes{}.raw("TARNIC"), nullptr, "read state version: EOF", support::ErrEOF()},
      {"version 0", Bytes{}.head(0, 0).u32(0), nullptr,
       "unsupported state version: 0 (supported: 1..2)", state::ErrUnsupportedVersion()},
      {"version 3", Bytes{}.head(3, 0).u32(0), nullptr,
       "unsupported state version: 3 (supported: 1..2)", state::ErrUnsupportedVersion()},
      {"no count", Bytes{}.raw("TARNIC").u32(2), nullptr, "read parameter count: EOF",
       support::ErrEOF()},
      {"negative count", Bytes{}.head(2, 0xFFFFFFFF), nullptr,
       "invalid state format: negative parameter count -1", state::ErrInvalidFormat()},
      {"count beyond the entries", Bytes{}.head(2, 2000000000).entry(1, 0.9), nullptr,
       "read parameter id: EOF", support::ErrEOF()},
      {"partial value", Bytes{}.head(2, 2).entry(1, 0.9).u32(7).u32(0), nullptr,
       "read parameter 7 value: unexpected EOF", support::ErrUnexpectedEOF()},
      {"no marker", Bytes{}.head(2, 1).entry(1, 0.9), nullptr, "read custom state marker: EOF",
       support::ErrEOF()},
      {"no length", Bytes{}.head(2, 1).entry(1, 0.9).u32(1), nullptr,
       "read custom state length: EOF", support::ErrEOF()},
      {"64 MiB + 1", Bytes{}.head(2, 1).entry(1, 0.9).u32(1).u64(67108865), readN(0, &got),
       "invalid state format: custom state length 67108865 exceeds limit 67108864",
       state::ErrInvalidFormat()},
      {"64 MiB claimed in a few bytes, no loader",
       Bytes{}.head(2, 1).entry(1, 0.9).u32(1).u64(67108864).raw("abc"), nullptr,
       "skip custom state: unexpected EOF", support::ErrUnexpectedEOF()},
      {"64 MiB claimed in a few bytes, loader",
       Bytes{}.head(2, 1).entry(1, 0.9).u32(1).u64(67108864).raw("abc"), readN(8, &got),
       "load custom state: unexpected EOF", support::ErrUnexpectedEOF()},
      {"failing loader", Bytes{}.head(2, 1).entry(1, 0.9).u32(1).u64(2).raw("ok"),
       readN(2, &got, loaderFailure), "load custom state: bank rejected", loaderFailure},
      {"failing loader, version 1", Bytes{}.head(1, 1).entry(1, 0.9).u32(1).raw("ok"),
       readN(2, &got, loaderFailure), "load custom state: bank rejected", loaderFailure},
      {"payload shorter than its length",
       Bytes{}.head(2, 1).entry(1, 0.9).u32(1).u64(10).raw("abcd"), readN(2, &got),
       "skip trailing custom state: unexpected EOF", support::ErrUnexpectedEOF()},
  };
  for (Case& c : cases) {
    Fixture f;
    state::Manager m(&f.reg);
    if (c.loader) m.SetCustomLoadFunc(c.loader);
    auto before = f.bits();
    // Tracking covers the load alone. Its largest allocation has to stay below 1 MiB, so neither a
    // claimed count of 2000000000 nor a claimed length of 67108864 may be reserved before the
    // bytes turn up.
    alloctest::trackLargest(true);
    support::Error err = load(m, c.stream.b);
    alloctest::trackLargest(false);
    EXPECT_EQ(err.message(), c.message) << c.name;
    // The message has a prefix for the step that failed, yet the original cause must still be
    // found inside the error.
    EXPECT_TRUE(support::is(err, c.sentinel)) << c.name;
    EXPECT_EQ(f.bits(), before) << c.name;
    EXPECT_LT(alloctest::largestAllocation(), size_t{1} << 20) << c.name;
  }
}

// Serves `data`, then fails every read with a non-EOF error.
class BrokenReader final : public support::Reader {
 public:
  // r_ reads from data_, so data_ must stay declared first: members are initialised in declaration
  // order, not in the order of this list.
  explicit BrokenReader(std::vector<uint8_t> data) : data_(std::move(data)), r_(data_) {}
  support::IOResult read(std::span<uint8_t> buf) override {
    // Takes over once the data is used up, so the caller meets a device error where a plain
    // BytesReader would report the end of the stream.
    if (r_.remaining() == 0) return {0, failure()};
    return r_.read(buf);
  }
  // One static error serves both the reader and the test, which looks for it inside what Load
  // returns.
  static const support::Error& failure() {
    static const support::Error e = support::newError("device lost");
    return e;
  }

 private:
  std::vector<uint8_t> data_;
  support::BytesReader r_;
};

TEST(StateLoad, SourceFailuresWhileSkippingCustomData) {
  std::vector<uint8_t> got;
  struct Case {
    const char* name;
    Bytes stream;
    state::CustomLoadFunc loader;
    std::string message;
  };
  // Version 1 has no length, so skipping runs to the end of the source, and a device error there
  // must not pass for a normal end. The version 2 streams claim 10 bytes but hold 3, so the skip
  // runs into the failure, with one byte already taken by the loader in the last case.
  Case cases[] = {
      {"version 1, no loader", Bytes{}.head(1, 1).entry(1, 0.9).u32(1).raw("abc"), nullptr,
       "skip custom state: device lost"},
      {"version 2, no loader", Bytes{}.head(2, 1).entry(1, 0.9).u32(1).u64(10).raw("abc"), nullptr,
       "skip custom state: device lost"},
      {"version 2, loader leaves bytes", Bytes{}.head(2, 1).entry(1, 0.9).u32(1).u64(10).raw("abc"),
       readN(1, &got), "skip trailing custom state: device lost"},
  };
  for (Case& c : cases) {
    Fixture f;
    state::Manager m(&f.reg);
    if (c.loader) m.SetCustomLoadFunc(c.loader);
    auto before = f.bits();
    BrokenReader r(c.stream.b);
    support::Error err = m.Load(r);
    EXPECT_EQ(err.message(), c.message) << c.name;
    EXPECT_TRUE(support::is(err, BrokenReader::failure())) << c.name;
    EXPECT_EQ(f.bits(), before) << c.name;
  }
}

TEST(StateLoad, NilRegistry) {
  state::Manager m(nullptr);
  // Compared with == and not support::is, so the error is expected as it is, without a prefix for
  // the step.
  EXPECT_EQ(load(m, Bytes{}.head(2, 0).u32(0).b), state::ErrNilRegistry());
  support::BytesWriter w;
  EXPECT_EQ(m.Save(w), state::ErrNilRegistry());
  // Save has to give up before the header, leaving the output untouched.
  EXPECT_TRUE(w.bytes().empty());
  EXPECT_EQ(state::ErrNilRegistry().message(), "state manager requires a parameter registry");
}

TEST(StateLoad, AppliesEntriesInStreamOrder) {
  Fixture f;
  state::Manager m(&f.reg);
  Bytes s = Bytes{}
                .head(2, 6)
                .entry(3, 0.75)
                .entry(99, 0.1)  // unknown: skipped
                .entry(1, 0.2)
                .entry(1, 0.3)  // a repeated id ends with its last value
                .entry(2, std::numeric_limits<double>::quiet_NaN())  // ignored
                .entry(3, 7)                                         // clamped
                .u32(0)
                .raw("trailing bytes are not read");
  ASSERT_FALSE(load(m, s.b));
  EXPECT_EQ(f.ps[0]->GetNormalized(), 0.3);
  // The NaN entry leaves the fixture's starting value of 0.25 in place.
  EXPECT_EQ(f.ps[1]->GetNormalized(), 0.25);
  // Id 3 first receives 0.75 and later 7, which is clamped to 1, so the later entry wins here too.
  EXPECT_EQ(f.ps[2]->GetNormalized(), 1);
}

TEST(StateLoad, CustomData) {
  struct Case {
    const char* name;
    Bytes stream;
    bool withLoader;
    size_t loaderReads;
    std::string wantGot;
    support::Error want;
  };
  // In version 2 the length bounds the loader: with length 4, "BANKtail" gives it "BANK" at most,
  // and leaving bytes unread is no error. Version 1 passes on everything after the marker. Custom
  // data without a loader yields ErrNoCustomLoader, while marker 0 means there is none and the
  // load succeeds.
  const Case cases[] = {
      {"version 2, loader reads all",
       Bytes{}.head(2, 1).entry(1, 0.9).u32(1).u64(4).raw("BANKtail"),
       true,
       4,
       "BANK",
       {}},
      {"version 2, loader leaves some",
       Bytes{}.head(2, 1).entry(1, 0.9).u32(1).u64(4).raw("BANKtail"),
       true,
       1,
       "B",
       {}},
      {"version 2, zero length", Bytes{}.head(2, 1).entry(1, 0.9).u32(1).u64(0), true, 0, "", {}},
      {"version 1 hands over the rest",
       Bytes{}.head(1, 1).entry(1, 0.9).u32(1).raw("OLDBANK"),
       true,
       7,
       "OLDBANK",
       {}},
      {"version 1, any marker but 0",
       Bytes{}.head(1, 1).entry(1, 0.9).u32(42).raw("X"),
       true,
       1,
       "X",
       {}},
      {"version 2 without loader", Bytes{}.head(2, 1).entry(1, 0.9).u32(1).u64(3).raw("abc"), false,
       0, "", state::ErrNoCustomLoader()},
      {"version 1 without loader", Bytes{}.head(1, 1).entry(1, 0.9).u32(1).raw("abc"), false, 0, "",
       state::ErrNoCustomLoader()},
      {"version 1 marker 0 without loader",
       Bytes{}.head(1, 1).entry(1, 0.9).u32(0).raw("abc"),
       false,
       0,
       "",
       {}},
  };
  for (const Case& c : cases) {
    Fixture f;
    state::Manager m(&f.reg);
    std::vector<uint8_t> got;
    if (c.withLoader) m.SetCustomLoadFunc(readN(c.loaderReads, &got));
    support::Error err = load(m, c.stream.b);
    // A default error stands for success, so cases with an empty want require a load without any
    // error.
    EXPECT_EQ(err, c.want) << c.name << ": " << err.message();
    EXPECT_EQ(std::string(got.begin(), got.end()), c.wantGot) << c.name;
    // Parameters are applied also when the custom data had no loader.
    EXPECT_EQ(f.ps[0]->GetNormalized(), 0.9) << c.name;
  }
}

TEST(StateLoad, LoaderCannotReadPastItsLength) {
  Fixture f;
  state::Manager m(&f.reg);
  std::vector<uint8_t> all;
  // readAll continues until the reader reports its end, so it would also pick up "def" if the
  // manager passed on the whole source. With length 3 the end has to come after "abc".
  m.SetCustomLoadFunc([&](support::Reader& r) { return support::readAll(r, all); });
  ASSERT_FALSE(load(m, Bytes{}.head(2, 0).u32(1).u64(3).raw("abcdef").b));
  EXPECT_EQ(std::string(all.begin(), all.end()), "abc");
}

TEST(StateSave, LayoutAndRoundTrip) {
  Fixture f;
  // 0.1 and 1/3 have no exact binary form and the third value is the smallest positive double, so
  // any rounding or detour through text or float would change the bits.
  f.set({0.1, 1.0 / 3.0, std::nextafter(0.0, 1.0)});
  state::Manager m(&f.reg);
  support::BytesWriter w;
  ASSERT_FALSE(m.Save(w));
  Bytes want = Bytes{}.head(2, 3);
  for (const auto& p : f.ps) want.entry(p->ID, p->GetNormalized());
  want.u32(0);
  EXPECT_EQ(w.bytes(), want.b);

  auto saved = f.bits();
  // Overwrites all three values first, so that matching bits can only come from the load.
  f.set({0.9, 0.9, 0.9});
  ASSERT_FALSE(load(m, w.bytes()));
  EXPECT_EQ(f.bits(), saved);
}

TEST(StateSave, CustomBlockRoundTrip) {
  Fixture f;
  state::Manager m(&f.reg);
  // The callback writes the payload alone. The manager puts marker 1 and the length 3 in front,
  // which makes the expected tail 4 + 8 + 3 = 15 bytes.
  m.SetCustomSaveFunc([](support::Writer& w) {
    const uint8_t payload[] = {9, 8, 7};
    return w.write(payload).err;
  });
  std::vector<uint8_t> got;
  m.SetCustomLoadFunc(readN(3, &got));
  support::BytesWriter w;
  ASSERT_FALSE(m.Save(w));
  Bytes tail = Bytes{}.u32(1).u64(3);
  tail.b.insert(tail.b.end(), {9, 8, 7});
  // Stops the test if the output is shorter than the tail, since the iterator below would
  // otherwise point before its beginning.
  ASSERT_GE(w.bytes().size(), tail.b.size());
  EXPECT_TRUE(std::equal(tail.b.begin(), tail.b.end(), w.bytes().end() - tail.b.size()));
  ASSERT_FALSE(load(m, w.bytes()));
  EXPECT_EQ(got, (std::vector<uint8_t>{9, 8, 7}));
}

// Accepts `budget` bytes, then fails every write.
class FailingWriter final : public support::Writer {
 public:
  explicit FailingWriter(size_t budget) : budget_(budget) {}
  support::IOResult write(std::span<const uint8_t> buf) override {
    // A buffer that exceeds the remaining budget is refused whole, so a budget equal to the bytes
    // before a field makes the write of that field fail.
    if (buf.size() > budget_) return {0, failure()};
    budget_ -= buf.size();
    return {buf.size(), {}};
  }
  static const support::Error& failure() {
    static const support::Error e = support::newError("disk full");
    return e;
  }

 private:
  size_t budget_;
};

TEST(StateSave, WriteFailures) {
  Fixture f;
  support::Error customFailure = support::newError("bank busy");
  // Each budget is the offset at which the failing field starts. The header takes 6 + 4 + 4 = 14
  // and each parameter 12, so parameter 2 starts at 26 and its value at 30. The marker follows at
  // 14 + 36 = 50, the length at 54 and the payload at 62.
  struct Case {
    size_t budget;
    bool custom;
    bool customFails;
    std::string message;
  };
  // Layout: magic 6, version 4, count 4, 3 x (id 4, value 8), marker 4,
  // length 8, payload 2.
  const Case cases[] = {
      {0, false, false, "write state header: disk full"},
      {6, false, false, "write state version: disk full"},
      {10, false, false, "write parameter count: disk full"},
      {14, false, false, "write parameter 1 id: disk full"},
      {30, false, false, "write parameter 2 value: disk full"},
      {50, false, false, "write custom state marker: disk full"},
      {50, true, true, "save custom state: bank busy"},
      {50, true, false, "write custom state marker: disk full"},
      {54, true, false, "write custom state length: disk full"},
      {62, true, false, "write custom state: disk full"},
  };
  for (const Case& c : cases) {
    state::Manager m(&f.reg);
    if (c.custom) {
      // With a budget of 50 the marker can no longer be written, yet the failing callback's own
      // error is expected. The manager therefore has to run the callback before it writes the
      // marker.
      m.SetCustomSaveFunc([&, fails = c.customFails](support::Writer& w) {
        if (fails) return customFailure;
        const uint8_t payload[] = {1, 2};
        return w.write(payload).err;
      });
    }
    FailingWriter w(c.budget);
    support::Error err = m.Save(w);
    EXPECT_EQ(err.message(), c.message) << c.budget;
    EXPECT_TRUE(support::is(err, c.customFails ? customFailure : FailingWriter::failure()));
  }
}

}  // namespace
