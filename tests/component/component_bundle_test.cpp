// The delay as a host meets it: the built bundle loaded through host::Module,
// its component object driven through the standard interfaces only.
#include <gtest/gtest.h>

#include <bit>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "tests/component/bundle_fixture.h"

namespace comptest {
namespace {

TEST_F(DelayBundle, AutomationLandsOnItsSample) {
  // Wet mix off from sample 0 and back on at 441: only the echo of the
  // impulse at 0, due at 441, may pass.
  auto d = make();
  d->start(512);
  stereoBlock block(512);
  for (int c = 0; c < 2; ++c) {
    std::fill(block.in[c].begin(), block.in[c].end(), 0.0f);
    block.in[c][0] = 1.0f;
  }
  fakeChanges changes;
  changes.add(4, 0, 0.0);
  changes.add(4, 441, 1.0);
  ASSERT_EQ(d->process(block, 512, changes.get()), 0);
  for (int c = 0; c < 2; ++c) {
    for (size_t i = 0; i < 512; ++i) {
      ASSERT_EQ(block.out[c][i], i == 441 ? 1.0f : 0.0f) << "channel " << c << " sample " << i;
    }
  }
  EXPECT_EQ(d->ctrl->vtbl->getParamNormalized(d->ctrl, 4), 1.0);
}

// A host stream that cannot seek and moves a few bytes per call, on the
// component's and on the controller's face. The fault: the first short read
// was taken for the end of the stream and setState failed on a cut state;
// a short write made getState fail.
TEST_F(DelayBundle, StateTravelsThroughAPipeOfShortReadsAndWrites) {
  auto a = make();
  ASSERT_EQ(a->ctrl->vtbl->setParamNormalized(a->ctrl, 1, 0.25), 0);
  ASSERT_EQ(a->ctrl->vtbl->setParamNormalized(a->ctrl, 4, 0.5), 0);
  const std::vector<uint8_t> state = a->state();
  ASSERT_GT(state.size(), 7u * 2);

  struct face {
    const char* name;
    vst3::tresult (*get)(delay&, vst3::IBStream*);
    vst3::tresult (*set)(delay&, vst3::IBStream*);
  };
  const face faces[] = {
      {"component", [](delay& d, vst3::IBStream* s) { return d.comp->vtbl->getState(d.comp, s); },
       [](delay& d, vst3::IBStream* s) { return d.comp->vtbl->setState(d.comp, s); }},
      {"controller", [](delay& d, vst3::IBStream* s) { return d.ctrl->vtbl->getState(d.ctrl, s); },
       [](delay& d, vst3::IBStream* s) { return d.ctrl->vtbl->setState(d.ctrl, s); }},
  };
  for (const face& f : faces) {
    fakePipe out(0, 7);
    EXPECT_EQ(f.get(*a, out.get()), 0) << f.name;
    EXPECT_EQ(out.data, state) << f.name;

    auto b = make();
    fakePipe in(7, 0, state);
    EXPECT_EQ(f.set(*b, in.get()), 0) << f.name;
    EXPECT_EQ(b->state(), state) << f.name;
    EXPECT_EQ(b->ctrl->vtbl->getParamNormalized(b->ctrl, 4), 0.5) << f.name;
  }
}

TEST_F(DelayBundle, RefusesOtherArrangementsAndSixtyFourBitSamples) {
  auto d = make();
  uint64_t stereo[2] = {0x3, 0x3}, mono = 0x80000;
  EXPECT_EQ(d->audio->vtbl->setBusArrangements(d->audio, &mono, 1, stereo, 1), 1);
  EXPECT_EQ(d->audio->vtbl->setBusArrangements(d->audio, stereo, 2, stereo, 1), 1);
  EXPECT_EQ(d->audio->vtbl->canProcessSampleSize(d->audio, vst3::kSample64), 1);
  vst3::ProcessSetup s64{vst3::kRealtime, vst3::kSample64, 256, 48000};
  EXPECT_EQ(d->audio->vtbl->setupProcessing(d->audio, &s64), 1);
  d->start(256);
  stereoBlock block(256);
  EXPECT_EQ(d->process(block, 256, nullptr, vst3::kSample64), 1);
  for (float v : block.out[0]) ASSERT_EQ(v, -7.0f);
  EXPECT_EQ(d->process(block, 256, nullptr), 0);
}

TEST_F(DelayBundle, StateRoundTripOnAFreshInstance) {
  auto a = make();
  ASSERT_EQ(a->ctrl->vtbl->setParamNormalized(a->ctrl, 1, 0.5), 0);
  ASSERT_EQ(a->ctrl->vtbl->setParamNormalized(a->ctrl, 0, 0.02), 0);
  std::vector<uint8_t> bytes = a->state();
  ASSERT_GT(bytes.size(), 14u);

  auto b = make();
  EXPECT_NE(b->state(), bytes);
  auto in = host::MemoryStream::create(bytes);
  ASSERT_EQ(b->comp->vtbl->setState(b->comp, in->stream()), 0);
  EXPECT_EQ(b->state(), bytes);
  EXPECT_EQ(b->ctrl->vtbl->getParamNormalized(b->ctrl, 1), 0.5);
  EXPECT_EQ(b->audio->vtbl->getTailSamples(b->audio), a->audio->vtbl->getTailSamples(a->audio));
}

// A state from elsewhere (another version, a hand-edited project) is applied
// entry by entry: a NaN or an infinity is ignored, a value out of range
// clamped, an unknown id skipped, and a repeated id ends with its last value.
TEST_F(DelayBundle, AStateIsAppliedEntryByEntry) {
  struct entry {
    uint32_t id;
    double value;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const entry entries[] = {
      {1, std::numeric_limits<double>::quiet_NaN()},  // ignored
      {2, inf},                                       // ignored
      {3, 7},                                         // clamped to 1
      {4, -2},                                        // clamped to 0
      {99, 0.5},                                      // skipped
      {0, 0.02},
      {0, 0.03},  // the last one wins
  };
  std::vector<uint8_t> bytes = {'T', 'A', 'R', 'N', 'I', 'C'};
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  u32(2);
  u32(static_cast<uint32_t>(std::size(entries)));
  for (const entry& e : entries) {
    u32(e.id);
    const uint64_t b = std::bit_cast<uint64_t>(e.value);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(b >> (8 * i)));
  }
  u32(0);  // no custom data

  struct face {
    const char* name;
    vst3::tresult (*set)(delay&, vst3::IBStream*);
  };
  const face faces[] = {
      {"component", [](delay& d, vst3::IBStream* s) { return d.comp->vtbl->setState(d.comp, s); }},
      {"controller", [](delay& d, vst3::IBStream* s) { return d.ctrl->vtbl->setState(d.ctrl, s); }},
  };
  for (const face& f : faces) {
    SCOPED_TRACE(f.name);
    auto d = make();
    ASSERT_EQ(d->ctrl->vtbl->setParamNormalized(d->ctrl, 1, 0.25), 0);
    ASSERT_EQ(d->ctrl->vtbl->setParamNormalized(d->ctrl, 2, 1), 0);
    auto in = host::MemoryStream::create(bytes);
    ASSERT_EQ(f.set(*d, in->stream()), 0);
    const double want[] = {0.03, 0.25, 1, 1, 0};
    for (uint32_t id = 0; id < 5; ++id) {
      EXPECT_EQ(d->ctrl->vtbl->getParamNormalized(d->ctrl, id), want[id]) << "id " << id;
    }
  }
}

TEST_F(DelayBundle, UnitInfoOffersTheProgramList) {
  auto d = make();
  void* obj = nullptr;
  ASSERT_EQ(d->comp->vtbl->queryInterface(d->comp, vst3::IUnitInfo_iid.bytes, &obj), 0);
  auto* units = static_cast<vst3::IUnitInfo*>(obj);
  void* mapping = reinterpret_cast<void*>(1);
  EXPECT_EQ(d->comp->vtbl->queryInterface(d->comp, vst3::IMidiMapping_iid.bytes, &mapping),
            vst3::kNoInterface);
  EXPECT_EQ(mapping, nullptr);

  EXPECT_EQ(units->vtbl->getUnitCount(units), 1);
  vst3::UnitInfo unit{};
  ASSERT_EQ(units->vtbl->getUnitInfo(units, 0, &unit), 0);
  vst3::ProgramListInfo list{};
  ASSERT_EQ(units->vtbl->getProgramListInfo(units, 0, &list), 0);
  EXPECT_EQ(unit.id, 0);
  EXPECT_EQ(unit.parentUnitId, -1);
  EXPECT_EQ(unit.programListId, list.id);
  EXPECT_EQ(std::u16string(unit.name), std::u16string(list.name));
  EXPECT_FALSE(std::u16string(unit.name).empty());
  EXPECT_EQ(units->vtbl->getUnitInfo(units, 1, &unit), vst3::kInvalidArgument);
  EXPECT_EQ(units->vtbl->getProgramListInfo(units, 1, &list), vst3::kInvalidArgument);
  EXPECT_EQ(units->vtbl->selectUnit(units, 0), 0);
  EXPECT_EQ(units->vtbl->selectUnit(units, 5), vst3::kInvalidArgument);
  EXPECT_EQ(units->vtbl->getProgramName(units, list.id, 0, nullptr), vst3::kInvalidArgument);
  EXPECT_EQ(units->vtbl->setUnitProgramData(units, 0, 0, nullptr), vst3::kNotImplemented);
  // The unit face shares the component's count.
  uint32_t viaUnits = units->vtbl->addRef(units);
  uint32_t viaComponent = d->comp->vtbl->addRef(d->comp);
  EXPECT_EQ(viaComponent, viaUnits + 1);
  EXPECT_EQ(units->vtbl->release(units), viaUnits);
  d->comp->vtbl->release(d->comp);
  units->vtbl->release(units);
}

}  // namespace
}  // namespace comptest
