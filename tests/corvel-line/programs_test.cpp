/*
 * Tests how the delay processor keeps three programs of five normalised values each, and the byte
 * block that stores them. The helpers build an expected block, save and load through in-memory
 * streams, and read the live parameters, so stored bank and live values can be compared
 * separately. Switching programs moves values between the two, while loading replaces the bank
 * alone.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "framework/param/builder.h"
#include "support/io.h"
#include "tests/corvel-line/harness.h"

namespace corvelline::testing {
namespace {

// Builds the expected block: a four-byte version, then eight bytes for each double. Fifteen values
// give 4 + 15 * 8 = 124 bytes. The values go in unchecked, so blocks that must be rejected can be
// built here too.
std::vector<uint8_t> block(uint32_t version, const std::vector<double>& values) {
  support::BytesWriter w;
  EXPECT_FALSE(support::writeU32(w, version));
  for (double v : values) EXPECT_FALSE(support::writeF64(w, v));
  return w.bytes();
}

// Values lie program by program: index = slot * 5 + parameter id. Slot 0 gets length 0.01 and wet
// mix 1, slots 1 and 2 stay all zero.
std::vector<double> defaultBank() {
  std::vector<double> v(15, 0.0);
  v[0] = 0.01;
  v[4] = 1;
  return v;
}

std::vector<uint8_t> save(DelayProcessor& p) {
  support::BytesWriter w;
  EXPECT_FALSE(p.SaveCustomState(w));
  return w.bytes();
}

support::Error load(DelayProcessor& p, const std::vector<uint8_t>& bytes) {
  support::BytesReader r(bytes);
  return p.LoadCustomState(r);
}

std::array<double, 5> values(DelayProcessor& p) {
  std::array<double, 5> v;
  for (uint32_t id = 0; id < 5; ++id) v[id] = p.Param(static_cast<ParamID>(id)).GetNormalized();
  return v;
}

TEST(ProgramBank, NewInstanceSavesDefaultsInSlotZero) {
  Harness h;
  const std::vector<uint8_t> bytes = save(h.proc());
  ASSERT_EQ(bytes.size(), 124u);
  // block() writes the version with writeU32 and would follow a change of byte order there, so the
  // little-endian bytes of 1 are spelled out.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4),
            (std::vector<uint8_t>{0x01, 0x00, 0x00, 0x00}));
  EXPECT_EQ(bytes, block(1, defaultBank()));
}

TEST(ProgramBank, ListsThreeInitPrograms) {
  Harness h;
  const tarnic::FactoryProgramList list = h.proc().FactoryPrograms();
  EXPECT_EQ(list.ID, 0);
  EXPECT_EQ(list.Name, "Corvel");
  EXPECT_EQ(list.ParameterID, 5u);
  EXPECT_EQ(list.Names, (std::vector<std::string>{"Init", "Init", "Init"}));
  EXPECT_EQ(list.DefaultIndex, 0);
}

TEST(ProgramBank, SwitchingStoresTheSlotLeftAndLoadsTheSlotEntered) {
  Harness h;
  const std::array<double, 5> edited = {0.5, 0.3, 1, 0.2, 0.7};
  h.setAll(edited);

  // Leaving slot 0 writes the edited values into it; slot 1 has not been left yet, so its initial
  // zeros arrive in the parameters.
  h.proc().ApplyFactoryProgram(1);
  EXPECT_EQ(values(h.proc()), (std::array<double, 5>{0, 0, 0, 0, 0}));
  // Slot 1 is silent with no delay.
  std::vector<float> l(64, 0.25f), r(64, -1.0f), outL(64, 9.0f), outR(64, 9.0f);
  // The outputs start at 9, so zeros afterwards show that the processor wrote silence and did not
  // just leave the buffers alone.
  h.run(l, r, outL, outR);
  EXPECT_EQ(outL, std::vector<float>(64, 0.0f));
  EXPECT_EQ(outR, std::vector<float>(64, 0.0f));
  EXPECT_EQ(h.proc().Param(kDelayLength).FormatValue(h.proc().Param(kDelayLength).GetNormalized()),
            "0");

  std::vector<double> wantBank = defaultBank();
  std::copy(edited.begin(), edited.end(), wantBank.begin());
  EXPECT_EQ(save(h.proc()), block(1, wantBank));

  h.set(kWetMix, 0.125);  // an edit under program 1 stays with it
  h.proc().ApplyFactoryProgram(0);
  EXPECT_EQ(values(h.proc()), edited);
  h.proc().ApplyFactoryProgram(1);
  EXPECT_EQ(values(h.proc()), (std::array<double, 5>{0, 0, 0, 0, 0.125}));
}

TEST(ProgramBank, CurrentOrInvalidProgramChangesNothing) {
  Harness h;
  const std::array<double, 5> edited = {0.2, 0.4, 0, 0.6, 0.8};
  h.setAll(edited);
  const std::vector<uint8_t> before = save(h.proc());
  // 0 is the active slot, where a reload of its stored defaults would wipe the edits; -1 and 3 lie
  // just outside the range 0 to 2.
  for (int32_t index : {0, -1, 3, std::numeric_limits<int32_t>::min()}) {
    SCOPED_TRACE(index);
    h.proc().ApplyFactoryProgram(index);
    EXPECT_EQ(values(h.proc()), edited);
    EXPECT_EQ(save(h.proc()), before);
  }
  // The ignored indexes did not move the active slot: leaving for 2 stores
  // into slot 0.
  h.proc().ApplyFactoryProgram(2);
  h.proc().ApplyFactoryProgram(0);
  EXPECT_EQ(values(h.proc()), edited);
}

TEST(ProgramBank, SelectorNamesTheProgramBeingLeft) {
  Harness h;
  auto selector = param::Choice(5, "Program", {{0, "Init", {}}, {1, "Init", {}}, {2, "Init", {}}})
                      .AddFlags(param::kIsProgramChange)
                      .Build();
  ASSERT_FALSE(h.proc().GetParameters()->Add(selector.get()));
  ASSERT_FALSE(h.proc().Initialize(44100, 512));
  // As the program machinery does it: apply, then move the selector.
  auto select = [&](int32_t index) {
    // While the program is applied the selector must still hold the old index, which tells the
    // processor the slot to store into. Moved first, it would name the slot being entered.
    h.proc().ApplyFactoryProgram(index);
    selector->SetPlain(index);
  };
  selector->SetPlain(2);  // e.g. restored with the state; slot 0 was applied last
  h.set(kFeedback, 0.25);
  select(0);  // leaves 2, not the last applied 0
  EXPECT_EQ(h.proc().Param(kFeedback).GetNormalized(), 0);
  select(2);
  EXPECT_EQ(h.proc().Param(kFeedback).GetNormalized(), 0.25);
  EXPECT_EQ(h.proc().Param(kWetMix).GetNormalized(), 1);
}

// A reader whose reads fail after `good` bytes.
class FailingReader final : public support::Reader {
 public:
  FailingReader(std::vector<uint8_t> data, support::Error err)
      : data_(std::move(data)), err_(err) {}
  support::IOResult read(std::span<uint8_t> buf) override {
    // The error comes alone and only once the data is used up; until then a read may return fewer
    // bytes than asked for. With 10 bytes, reads of 4 and 8 yield 4 and 6, and the next gives the
    // error.
    if (pos_ >= data_.size()) return {0, err_};
    const size_t n = std::min(buf.size(), data_.size() - pos_);
    std::memcpy(buf.data(), data_.data() + pos_, n);
    pos_ += n;
    return {n, {}};
  }

 private:
  std::vector<uint8_t> data_;
  size_t pos_ = 0;
  support::Error err_;
};

TEST(ProgramBank, RejectedBlocksLeaveTheBankUnchanged) {
  const support::Error streamFailure = support::newError("stream failure");
  std::vector<double> tooBig = defaultBank();
  tooBig[8] = 1.0000001;  // slot 1, id 3
  std::vector<double> nan = defaultBank();
  // Index 14 = 2 * 5 + 4, hence program 2 parameter 4 in the message. NaN compares false with both
  // bounds, so a test for v < 0 or v > 1 would let it through.
  nan[14] = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> negative = defaultBank();
  negative[0] = -0.25;
  std::vector<uint8_t> extra = block(1, defaultBank());
  extra.push_back(0);
  const std::vector<uint8_t> good = block(1, defaultBank());

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    support::Error readErr;  // what the source gives after its bytes
    const char* message;     // expected text, or null to test `sentinel`
    support::Error sentinel;
  };
  // The data must end right after 124 bytes: a further byte or a stream failure there gives the
  // same message. Inside the block, EOF after some bytes becomes ErrUnexpectedEOF, EOF at the
  // start stays ErrEOF, and another failure is passed on.
  const Case cases[] = {
      {"version 2",
       block(2, defaultBank()),
       support::ErrEOF(),
       "unsupported Corvel program bank version 2",
       {}},
      {"one extra byte", extra, support::ErrEOF(), "unexpected data after Corvel program bank", {}},
      {"read error after the block",
       good,
       streamFailure,
       "unexpected data after Corvel program bank",
       {}},
      {"above 1", block(1, tooBig), support::ErrEOF(), "invalid Corvel program 1 parameter 3", {}},
      {"NaN", block(1, nan), support::ErrEOF(), "invalid Corvel program 2 parameter 4", {}},
      {"below 0",
       block(1, negative),
       support::ErrEOF(),
       "invalid Corvel program 0 parameter 0",
       {}},
      {"100 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 100), support::ErrEOF(),
       nullptr, support::ErrUnexpectedEOF()},
      {"empty", {}, support::ErrEOF(), nullptr, support::ErrEOF()},
      {"failing stream", std::vector<uint8_t>(good.begin(), good.begin() + 10), streamFailure,
       nullptr, streamFailure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.set(kFeedback, 0.75);
    h.proc().ApplyFactoryProgram(2);  // bank now differs from the defaults
    const std::vector<uint8_t> before = save(h.proc());
    const std::array<double, 5> params = values(h.proc());

    FailingReader r(c.bytes, c.readErr);
    const support::Error err = h.proc().LoadCustomState(r);
    ASSERT_TRUE(err);
    if (c.message) {
      EXPECT_EQ(err.message(), c.message);
    } else {
      EXPECT_TRUE(support::is(err, c.sentinel)) << err.message();
    }
    EXPECT_EQ(save(h.proc()), before);
    EXPECT_EQ(values(h.proc()), params);
  }
}

TEST(ProgramBank, LoadReplacesTheBankButNotTheParameters) {
  std::vector<double> v(15);
  for (int i = 0; i < 15; ++i) v[i] = (i + 1) / 16.0;
  v[5] = 0;  // the edges of the range are valid
  v[6] = 1;
  const std::vector<uint8_t> bytes = block(1, v);

  Harness h;
  const std::array<double, 5> params = values(h.proc());
  // Within a state stream the block ends where its declared length ends.
  std::vector<uint8_t> stream = bytes;
  stream.insert(stream.end(), {0xAA, 0xBB});
  support::BytesReader outer(stream);
  // The limit makes the reader end after 124 bytes; read to the end of the stream, 0xAA would
  // count as unexpected data.
  support::LimitedReader limited(outer, 124);
  ASSERT_FALSE(h.proc().LoadCustomState(limited));
  EXPECT_EQ(values(h.proc()), params);
  // Slot 0 now holds 0.0625 for the length while the live value is still 0.01. Saving gives the
  // former, so it writes the stored bank and not the live values of the active slot.
  EXPECT_EQ(save(h.proc()), bytes);

  h.proc().ApplyFactoryProgram(1);
  EXPECT_EQ(values(h.proc()), (std::array<double, 5>{0, 1, v[7], v[8], v[9]}));

  Harness other;
  ASSERT_FALSE(load(other.proc(), save(h.proc())));
  EXPECT_EQ(save(other.proc()), save(h.proc()));
}

}  // namespace
}  // namespace corvelline::testing
