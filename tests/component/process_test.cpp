// The processing path on a recording processor: sub-blocks at change
// offsets, the change array's limits, note conversion, transport, output
// notes, buffer mapping and the refusals.
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cmath>
#include <limits>

#include "framework/param/registry.h"
#include "tests/component/component_fixture.h"

namespace comptest {
namespace {

std::vector<int64_t> lengths(const recorder& r) {
  std::vector<int64_t> out;
  for (const call& c : r.calls) out.push_back(c.numSamples);
  return out;
}

TEST(ProcessPath, NothingRunsBeforeProcessingIsSwitchedOnAndTheOutputsAreSilent) {
  instance in(registerTestClasses().events);
  ASSERT_EQ(in.comp->vtbl->initialize(in.comp, nullptr), 0);
  ASSERT_EQ(in.setup(512), 0);
  stereoBlock block(512);
  EXPECT_EQ(in.process(block, 512), 0);
  EXPECT_TRUE(lastRecorder()->calls.empty());
  for (const auto& ch : block.out) {
    for (float v : ch) ASSERT_EQ(v, 0.0f) << "the host's old contents must not stay";
  }

  ASSERT_EQ(in.audio->vtbl->setProcessing(in.audio, 1), 0);
  ASSERT_EQ(in.process(block, 512), 0);
  EXPECT_EQ(lengths(*lastRecorder()), std::vector<int64_t>{512});
  EXPECT_EQ(block.out[0][0], 1.0f);

  ASSERT_EQ(in.audio->vtbl->setProcessing(in.audio, 0), 0);
  ASSERT_EQ(in.process(block, 512), 0);
  EXPECT_EQ(lastRecorder()->calls.size(), 1u) << "switched off again: a no-op";
}

TEST(ProcessPath, RefusalsAndAFatalErrorInTheProcessor) {
  instance in(registerTestClasses().events);
  in.start(512);
  stereoBlock block(512);
  EXPECT_EQ(in.process(block, 512, nullptr, nullptr, nullptr, nullptr, vst3::kSample64), 1);
  EXPECT_EQ(in.audio->vtbl->process(in.audio, nullptr), 1);
  EXPECT_TRUE(lastRecorder()->calls.empty());

  lastRecorder()->throwInProcess = true;
  std::fill(block.out[1].begin(), block.out[1].end(), -7.0f);
  EXPECT_EQ(in.process(block, 512), 0) << "a caught fatal error reports success";
  for (float v : block.out[1]) ASSERT_EQ(v, 0.0f) << "and leaves silence";
  lastRecorder()->throwInProcess = false;
  EXPECT_EQ(in.process(block, 512), 0);
  EXPECT_EQ(lastRecorder()->calls.size(), 1u) << "the instance stays usable";
}

TEST(ProcessPath, ChangesSplitTheBlockAtTheirOffsets) {
  instance in(registerTestClasses().events);
  in.start(512);
  recorder& rec = *lastRecorder();
  stereoBlock block(512);
  fakeChanges changes;
  changes.add(0, 0, 0.25);
  changes.add(1, 100, 0.5);
  changes.add(2, 100, 0.75);
  changes.add(0, 600, 1.0);
  ASSERT_EQ(in.process(block, 512, changes.get()), 0);

  ASSERT_EQ(lengths(rec), (std::vector<int64_t>{100, 412}));
  EXPECT_EQ(rec.calls[0].params, (std::vector<double>{0.25, 0, 0}));
  EXPECT_EQ(rec.calls[1].params, (std::vector<double>{0.25, 0.5, 0.75}));
  EXPECT_EQ(in.core()->registry()->Get(0)->GetNormalized(), 1.0) << "applied after the last call";
  EXPECT_EQ(rec.automation,
            (std::vector<std::pair<uint32_t, double>>{{0, 0.25}, {1, 0.5}, {2, 0.75}, {0, 1.0}}));
  // Each call saw its own window of the host's buffers.
  EXPECT_EQ(rec.calls[1].inputs, 2u);
  EXPECT_EQ(block.out[0][511], 1.0f);
}

// The path owns the control register: a processor that never asks for it
// still runs every sub-block with IEEE arithmetic (round to nearest, no
// flush-to-zero, no denormals-are-zero), and the host's own modes are back
// when the call returns, also after a fatal error.
TEST(ProcessPath, EverySubBlockRunsStrictAndTheHostsControlWordComesBack) {
  instance in(registerTestClasses().events);
  in.start(512);
  recorder& rec = *lastRecorder();
  stereoBlock block(512);
  fakeChanges changes;
  changes.add(0, 100, 0.25);
  changes.add(1, 300, 0.5);

  const uint32_t original = _mm_getcsr();
  const uint32_t strict = original & ~0xE040u;
  const struct {
    const char* what;
    uint32_t word;
  } hosts[] = {
      {"IEEE defaults", strict},
      {"flush-to-zero and denormals-are-zero", strict | 0x8040u},
      {"rounding down", strict | 0x2000u},
  };
  for (const auto& host : hosts) {
    for (bool fatal : {false, true}) {
      rec.calls.clear();
      rec.throwInProcess = fatal;
      _mm_setcsr(host.word);
      const vst3::tresult r = in.process(block, 512, changes.get());
      const uint32_t after = _mm_getcsr();
      _mm_setcsr(original);
      EXPECT_EQ(r, 0) << host.what;
      // The exception flags (the low six bits) are not part of the mode.
      EXPECT_EQ(after & ~0x3Fu, host.word & ~0x3Fu) << host.what << (fatal ? ", fatal error" : "");
      if (fatal) continue;
      ASSERT_EQ(lengths(rec), (std::vector<int64_t>{100, 200, 212})) << host.what;
      for (const call& c : rec.calls) {
        EXPECT_EQ(c.controlWord & 0xE040u, 0u) << host.what << ": " << std::hex << c.controlWord;
      }
    }
  }
  rec.throwInProcess = false;
}

TEST(ProcessPath, EveryPointOfAQueueIsApplied) {
  instance in(registerTestClasses().events);
  in.start(512);
  recorder& rec = *lastRecorder();
  stereoBlock block(64);
  fakeChanges changes;
  changes.add(0, 10, 0.4);
  changes.add(0, 20, 0.8);
  ASSERT_EQ(in.process(block, 64, changes.get()), 0);
  ASSERT_EQ(lengths(rec), (std::vector<int64_t>{10, 10, 44}));
  EXPECT_EQ(rec.calls[0].params[0], 0.0);
  EXPECT_EQ(rec.calls[1].params[0], 0.4);
  EXPECT_EQ(rec.calls[2].params[0], 0.8);
}

// A full array used to drop every point of a parameter it did not hold
// yet, and coalescing searched the whole array for every further point.
TEST(ProcessPath, AFullChangeArrayKeepsEveryParametersLastValue) {
  instance in(registerTestClasses().events);
  in.start(128);  // 128 entries, and one reserved for each of P0..P2
  ASSERT_EQ(in.context()->ChangeCapacity(), 128);
  ASSERT_EQ(in.context()->ReservedChanges(), 3);
  recorder& rec = *lastRecorder();
  stereoBlock block(128);
  fakeChanges changes;
  for (int32_t i = 0; i < 128; ++i) changes.add(0, i, i / 256.0);  // fills the array
  changes.add(0, 127, 0.9);                                        // merged into P0's last entry
  changes.addQueue(1, 7, 0.2);                                     // P1's reserved entry
  changes.add(1, 90, 0.6);        // merged into it: P1 now changes at 90
  changes.addQueue(999, 3, 0.2);  // unknown and not in the array: dropped
  changes.addQueue(2, 100, 0.4);  // P2's reserved entry
  ASSERT_EQ(in.process(block, 128, changes.get()), 0);
  process::Context* ctx = in.context();
  EXPECT_EQ(ctx->ChangeCount(), 130);
  EXPECT_EQ(ctx->CoalescedCount(), 2);
  EXPECT_EQ(ctx->DroppedCount(), 1);

  param::Registry* reg = in.core()->registry();
  EXPECT_EQ(reg->Get(0)->GetNormalized(), 0.9);
  EXPECT_EQ(reg->Get(1)->GetNormalized(), 0.6);
  EXPECT_EQ(reg->Get(2)->GetNormalized(), 0.4);
  // P0 changes at every frame: one call each.
  ASSERT_EQ(rec.calls.size(), 128u);
  EXPECT_EQ(rec.calls[89].params[1], 0.0) << "the merged point lands at its own offset";
  EXPECT_EQ(rec.calls[90].params[1], 0.6);
  EXPECT_EQ(rec.calls[100].params[2], 0.4);
}

TEST(ProcessPath, BadHostItemsAreSkipped) {
  instance in(registerTestClasses().events);
  in.start(512);
  recorder& rec = *lastRecorder();
  stereoBlock block(64);
  fakeChanges changes;
  changes.addNullQueue();
  changes.add(0, 5, 0.3);
  changes.add(0, 9, 0.6);
  changes.failPoint(0, 0);
  ASSERT_EQ(in.process(block, 64, changes.get()), 0);
  EXPECT_EQ(lengths(rec), (std::vector<int64_t>{9, 55})) << "only the readable point splits";

  // A parameter-change object without a table counts as no changes.
  vst3::IParameterChanges tableless{nullptr};
  rec.calls.clear();
  ASSERT_EQ(in.process(block, 64, &tableless), 0);
  EXPECT_EQ(lengths(rec), std::vector<int64_t>{64});
}

TEST(ProcessPath, NotesAreConvertedAndShiftedIntoTheirSubBlock) {
  instance in(registerTestClasses().events);
  in.start(512);
  recorder& rec = *lastRecorder();
  stereoBlock block(512);
  fakeEvents notes;
  notes.noteOn(10, 1, 60, 0.5f);
  notes.other(20);
  notes.noteOn(300, 2, 62, 1.2f);
  notes.noteOn(301, 3, 64, std::numeric_limits<float>::quiet_NaN());
  fakeChanges changes;
  changes.add(0, 256, 0.5);
  ASSERT_EQ(in.process(block, 512, changes.get(), notes.get()), 0);
  ASSERT_EQ(rec.calls.size(), 2u);
  ASSERT_EQ(rec.calls[0].events.size(), 1u);
  const midi::Event& first = rec.calls[0].events[0];
  EXPECT_EQ(first.Type, midi::EventType::NoteOn);
  EXPECT_EQ(first.Offset, 10);
  EXPECT_EQ(first.Channel, 1);
  EXPECT_EQ(first.Data1, 60);
  EXPECT_EQ(first.Data2, 64) << "0.5 * 127 = 63.5 rounds up";
  ASSERT_EQ(rec.calls[1].events.size(), 2u);
  EXPECT_EQ(rec.calls[1].events[0].Offset, 44) << "offset 300 in the sub-block from 256";
  EXPECT_EQ(rec.calls[1].events[0].Data2, 127) << "1.2 clamps";
  EXPECT_EQ(rec.calls[1].events[1].Data2, 0) << "NaN gives 0";
}

TEST(ProcessPath, TransportAdvancesPerSubBlockOnlyWhilePlaying) {
  using PC = vst3::ProcessContext;
  for (bool playing : {true, false}) {
    instance in(registerTestClasses().events);
    in.start(512, 48000);
    recorder& rec = *lastRecorder();
    stereoBlock block(512);
    vst3::ProcessContext pc{};
    pc.state = PC::kTempoValid | PC::kProjectTimeMusicValid | PC::kContTimeValid |
               PC::kTimeSigValid | (playing ? PC::kPlaying : 0);
    pc.tempo = 120;
    pc.projectTimeSamples = 1000;
    pc.continousTimeSamples = 5000;
    pc.projectTimeMusic = 2.0;
    pc.timeSigNumerator = 3;
    pc.timeSigDenominator = 4;
    pc.barPositionMusic = 9;  // not flagged valid: must not arrive
    fakeChanges changes;
    changes.add(0, 256, 0.5);
    ASSERT_EQ(in.process(block, 512, changes.get(), nullptr, nullptr, &pc), 0);
    ASSERT_EQ(rec.calls.size(), 2u);
    const process::TransportInfo& t0 = rec.calls[0].transport;
    const process::TransportInfo& t1 = rec.calls[1].transport;
    EXPECT_EQ(t0.IsPlaying, playing);
    EXPECT_EQ(t0.ProjectTimeSamples, 1000);
    EXPECT_EQ(t0.ProjectTimeMusic, 2.0);
    EXPECT_TRUE(t0.HasTimeSignature);
    EXPECT_EQ(t0.TimeSigNumerator, 3);
    EXPECT_FALSE(t0.HasBarPosition);
    EXPECT_EQ(t0.BarPositionMusic, 0);
    if (playing) {
      EXPECT_EQ(t1.ProjectTimeSamples, 1256);
      EXPECT_EQ(t1.ContinuousTimeSamples, 5256);
      EXPECT_DOUBLE_EQ(t1.ProjectTimeMusic, 2.0 + 256.0 / 24000.0);
    } else {
      EXPECT_EQ(t1.ProjectTimeSamples, 1000);
      EXPECT_EQ(t1.ContinuousTimeSamples, 5000);
      EXPECT_EQ(t1.ProjectTimeMusic, 2.0);
    }
    EXPECT_EQ(in.context()->Transport.ProjectTimeSamples, 1000) << "block values restored";
  }
}

// The samples per beat are kept from call to call: a tempo change must
// reach the very next sub-block.
TEST(ProcessPath, MusicalTimeShiftFollowsTheTempoOfEachCall) {
  using PC = vst3::ProcessContext;
  instance in(registerTestClasses().events);
  in.start(512, 48000);
  recorder& rec = *lastRecorder();
  stereoBlock block(512);
  vst3::ProcessContext pc{};
  pc.state = PC::kPlaying | PC::kTempoValid | PC::kProjectTimeMusicValid;
  pc.projectTimeMusic = 2.0;
  fakeChanges changes;
  changes.add(0, 256, 0.5);
  for (double tempo : {120.0, 90.0, 90.0, 133.7, 120.0}) {
    pc.tempo = tempo;
    rec.calls.clear();
    ASSERT_EQ(in.process(block, 512, changes.get(), nullptr, nullptr, &pc), 0);
    ASSERT_EQ(rec.calls.size(), 2u);
    EXPECT_EQ(rec.calls[1].transport.ProjectTimeMusic, 2.0 + 256.0 / (60 / tempo * 48000))
        << "tempo " << tempo;
  }
}

TEST(ProcessPath, WithoutASampleRateMusicalTimeStaysFinite) {
  using PC = vst3::ProcessContext;
  instance in(registerTestClasses().events);
  // Processing switched on before any setupProcessing: sample rate 0.
  ASSERT_EQ(in.comp->vtbl->initialize(in.comp, nullptr), 0);
  ASSERT_EQ(in.audio->vtbl->setProcessing(in.audio, 1), 0);
  recorder& rec = *lastRecorder();
  stereoBlock block(512);
  vst3::ProcessContext pc{};
  pc.state = PC::kPlaying | PC::kTempoValid | PC::kProjectTimeMusicValid;
  pc.tempo = 120;
  pc.projectTimeSamples = 1000;
  pc.projectTimeMusic = 2.0;
  fakeChanges changes;
  changes.add(0, 256, 0.5);
  ASSERT_EQ(in.process(block, 512, changes.get(), nullptr, nullptr, &pc), 0);
  ASSERT_EQ(rec.calls.size(), 2u);
  EXPECT_EQ(rec.calls[1].transport.ProjectTimeSamples, 1256);
  EXPECT_EQ(rec.calls[1].transport.ProjectTimeMusic, 2.0);
}

TEST(ProcessPath, OutputNotesAreFilteredAndPlacedInTheHostBlock) {
  instance in(registerTestClasses().events);
  in.start(512);
  recorder& rec = *lastRecorder();
  auto note = [](midi::EventType type, int32_t offset, uint8_t channel, uint8_t vel) {
    midi::Event e;
    e.Type = type;
    e.Offset = offset;
    e.Channel = channel;
    e.Data1 = 60;
    e.Data2 = vel;
    return e;
  };
  rec.emit = {
      note(midi::EventType::NoteOn, 10, 0, 127),      note(midi::EventType::NoteOn, -1, 0, 64),
      note(midi::EventType::NoteOn, 5, 16, 64),       note(midi::EventType::NoteOff, 20, 15, 64),
      note(midi::EventType::ControlChange, 3, 0, 64), note(midi::EventType::NoteOn, 400, 0, 128)};
  stereoBlock block(512);
  fakeChanges changes;
  changes.add(0, 256, 0.5);
  fakeEvents out;
  ASSERT_EQ(in.process(block, 512, changes.get(), nullptr, out.get()), 0);
  // Each sub-block sends the notes at 10 and 20 of its own window; the one
  // at 400 is outside both 256-sample windows.
  ASSERT_EQ(out.events.size(), 4u);
  const int32_t offsets[] = {10, 20, 266, 276};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(out.events[i].sampleOffset, offsets[i]) << i;
  EXPECT_EQ(out.events[0].type, vst3::Event::kNoteOnEvent);
  EXPECT_EQ(out.events[0].noteOn.velocity, 1.0f);
  EXPECT_EQ(out.events[0].noteOn.noteId, -1);
  EXPECT_EQ(out.events[1].type, vst3::Event::kNoteOffEvent);
  EXPECT_EQ(out.events[1].noteOff.channel, 15);
  EXPECT_EQ(out.events[1].noteOff.velocity, 64.0f / 127.0f);

  // An inactive note output bus sends nothing.
  ASSERT_EQ(in.comp->vtbl->activateBus(in.comp, vst3::kEvent, vst3::kOutput, 0, 0), 0);
  out.events.clear();
  ASSERT_EQ(in.process(block, 512, nullptr, nullptr, out.get()), 0);
  EXPECT_TRUE(out.events.empty());
}

TEST(ProcessPath, UnsentOutputNotesDoNotPileUpOverTheSubBlocks) {
  struct {
    const char* what;
    bool withList;
    bool busActive;
  } cases[] = {
      {"no output event list", false, true},
      {"note output bus inactive", true, false},
  };
  for (const auto& c : cases) {
    instance in(registerTestClasses().events);
    in.start(512);
    recorder& rec = *lastRecorder();
    midi::Event on;
    on.Type = midi::EventType::NoteOn;
    on.Offset = 1;
    on.Data1 = 60;
    on.Data2 = 100;
    rec.emit.assign(100, on);  // fits the queue once, not four times
    ASSERT_EQ(in.comp->vtbl->activateBus(in.comp, vst3::kEvent, vst3::kOutput, 0, c.busActive), 0);
    const size_t room = in.context()->Events().Output().Capacity();
    stereoBlock block(512);
    fakeChanges changes;
    for (int32_t offset : {100, 200, 300}) changes.add(0, offset, offset / 512.0);
    fakeEvents out;
    ASSERT_EQ(in.process(block, 512, changes.get(), nullptr, c.withList ? out.get() : nullptr), 0);
    ASSERT_EQ(rec.calls.size(), 4u) << c.what;
    EXPECT_TRUE(out.events.empty()) << c.what;
    EXPECT_EQ(in.context()->Events().Output().Capacity(), room) << c.what << ": the queue grew";

    // Switched on again, a block sends only its own sub-blocks' notes.
    ASSERT_EQ(in.comp->vtbl->activateBus(in.comp, vst3::kEvent, vst3::kOutput, 0, 1), 0);
    changes.clear();
    ASSERT_EQ(in.process(block, 512, nullptr, nullptr, out.get()), 0);
    EXPECT_EQ(out.events.size(), 100u) << c.what;
  }
}

TEST(ProcessPath, OnlyActiveBusesWithTheirOwnChannelCountAreMapped) {
  instance in(registerTestClasses().aux);
  in.start(64);
  recorder& rec = *lastRecorder();
  stereoBlock block(64), side(64);
  for (float& v : side.in[0]) v = 0.25f;
  vst3::AudioBusBuffers inputs[2] = {block.inBus, side.inBus};
  vst3::ProcessData d{};
  d.numSamples = 64;
  d.numInputs = 2;
  d.inputs = inputs;
  d.numOutputs = 1;
  d.outputs = &block.outBus;
  struct {
    const char* what;
    int32_t sideChannels;
    bool mainActive;
    std::vector<size_t> views;
    size_t flat;
    float first;
  } cases[] = {
      {"both buses", 2, true, {2, 2}, 4, 0.5f},
      {"side bus with the wrong channel count", 1, true, {2, 0}, 2, 0.5f},
      {"main bus inactive", 2, false, {0, 2}, 2, 0.25f},
  };
  for (const auto& c : cases) {
    inputs[1].numChannels = c.sideChannels;
    ASSERT_EQ(in.comp->vtbl->activateBus(in.comp, vst3::kAudio, vst3::kInput, 0, c.mainActive), 0);
    rec.calls.clear();
    ASSERT_EQ(in.audio->vtbl->process(in.audio, &d), 0) << c.what;
    ASSERT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(rec.calls[0].inputBusChannels, c.views) << c.what;
    EXPECT_EQ(rec.calls[0].inputs, c.flat) << c.what;
    EXPECT_EQ(rec.calls[0].firstInput, c.first) << c.what;
  }
}

// A host may hand one buffer to the main output and to an output bus the
// effect is not given (inactive, of another channel count, or beyond its
// buses). That bus gets silence, but not in the channels it shares with a
// written one: the effect's output stays. The fault it guards against: the
// shared channel zeroed after the effect wrote it.
TEST(ProcessPath, AnUnmappedBusSharingAWrittenBufferLeavesTheEffectsOutput) {
  constexpr int32_t kFrames = 64;
  constexpr float kStale = -7.0f;
  instance in(registerTestClasses().auxOutput);
  in.start(kFrames);
  // The host's output buses: main (buffers 0 and 1), side and, with three,
  // one more; which of five buffers the side and the third bus's channels
  // are.
  struct Layout {
    bool sideActive;
    int32_t sideChannels;
    int32_t buses;
    int side[2];
    int extra[2];
  };
  struct Case {
    const char* what;
    Layout l;
    // After the call, per buffer: 1 where the recorder wrote (it writes 1
    // into each output it is given), 0 where silence goes, stale where no
    // bus points.
    float want[5];
  };
  const Case cases[] = {
      {"inactive side bus on both main buffers",
       {false, 2, 2, {0, 1}, {}},
       {1, 1, kStale, kStale, kStale}},
      {"inactive side bus on one main buffer",
       {false, 2, 2, {2, 1}, {}},
       {1, 1, 0, kStale, kStale}},
      {"side bus of one channel on a main buffer",
       {true, 1, 2, {0, 3}, {}},
       {1, 1, kStale, kStale, kStale}},
      {"a bus the effect does not have on both main buffers",
       {true, 2, 3, {2, 3}, {1, 0}},
       {1, 1, 1, 1, kStale}},
      {"a bus the effect does not have on a side buffer",
       {true, 2, 3, {2, 3}, {3, 4}},
       {1, 1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Layout& l = c.l;
    ASSERT_EQ(in.comp->vtbl->activateBus(in.comp, vst3::kAudio, vst3::kOutput, 1, l.sideActive),
              vst3::kResultOk);
    std::vector<float> input(kFrames, 0.5f);
    float* inPtrs[2] = {input.data(), input.data()};
    std::vector<float> buffers[5];
    float* ptr[5];
    for (int i = 0; i < 5; ++i) {
      buffers[i].assign(kFrames, kStale);
      ptr[i] = buffers[i].data();
    }
    float* mainPtrs[2] = {ptr[0], ptr[1]};
    float* sidePtrs[2] = {ptr[l.side[0]], ptr[l.side[1]]};
    float* extraPtrs[2] = {ptr[l.extra[0]], ptr[l.extra[1]]};
    vst3::AudioBusBuffers inBus{2, 0, {inPtrs}};
    vst3::AudioBusBuffers outBuses[3] = {
        {2, 0, {mainPtrs}}, {l.sideChannels, 0, {sidePtrs}}, {2, 0, {extraPtrs}}};
    vst3::ProcessData d{};
    d.numSamples = kFrames;
    d.numInputs = 1;
    d.inputs = &inBus;
    d.numOutputs = l.buses;
    d.outputs = outBuses;
    ASSERT_EQ(in.audio->vtbl->process(in.audio, &d), vst3::kResultOk);
    for (int i = 0; i < 5; ++i) {
      for (int s = 0; s < kFrames; ++s) {
        ASSERT_EQ(buffers[i][s], c.want[i]) << "buffer " << i << " sample " << s;
      }
    }
  }
}

}  // namespace
}  // namespace comptest
