/*
 * Checks the context a processor works with for one block, and the base processor that holds its
 * buses and parameters. Parameter changes are added in arrival order, sorted by sample offset and
 * then applied one by one through the registry given at construction. Resetting the list starts
 * the next block. The registry may be null, in which case applying a change does nothing. MIDI
 * events pass through the context to separate input and output queues.
 */
#include "framework/process/process_context.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "framework/param/builder.h"
#include "framework/process/base_processor.h"

namespace {

TEST(ContextSetup, SizesFromMaxBlockSize) {
  struct Case {
    int32_t maxBlock;
    size_t work;
    int64_t changes;
  };
  // Work buffers match the block size, with a negative size taken as 0. The change capacity is the
  // block size held between 128 and 16384, so 64 gives 128 and 100000 gives 16384.
  const Case cases[] = {{512, 512, 512},         {64, 64, 128}, {8192, 8192, 8192},
                        {100000, 100000, 16384}, {0, 0, 128},   {-5, 0, 128}};
  for (const Case& c : cases) {
    auto ctx = process::NewContext(c.maxBlock, nullptr);
    EXPECT_EQ(ctx->WorkBuffer().size(), c.work) << c.maxBlock;
    EXPECT_EQ(ctx->TempBuffer().size(), c.work) << c.maxBlock;
    EXPECT_EQ(ctx->ChangeCapacity(), c.changes) << c.maxBlock;
    // Empty but with room reserved, so the first entries can be added during processing without an
    // allocation.
    EXPECT_TRUE(ctx->SampleIn().empty());
    EXPECT_GE(ctx->SampleIn().capacity(), 32u);
    EXPECT_GE(ctx->EventScratch().capacity(), 64u);
    EXPECT_GE(ctx->DispatchScratch().capacity(), 64u);
    EXPECT_EQ(ctx->Buses, nullptr);
    EXPECT_FALSE(ctx->Transport.IsPlaying);
  }
}

TEST(ContextSetup, MultiBusContext) {
  bus::Configuration config = bus::Stereo();
  process::Context ctx(64, nullptr);
  // The link runs both ways: the context points to the new object and that object points back to
  // the context. The configuration is kept by address, so it must outlive both. The bus lists
  // start empty.
  process::MultiBusContext& mb = process::NewMultiBusContext(ctx, &config);
  EXPECT_EQ(ctx.Buses, &mb);
  EXPECT_EQ(mb.Ctx, &ctx);
  EXPECT_EQ(mb.BusConfig, &config);
  EXPECT_TRUE(mb.InputBuses.empty());
  EXPECT_TRUE(mb.OutputBuses.empty());
}

TEST(ContextNumSamples, Rules) {
  float a[8] = {}, b[8] = {};
  float* one[] = {a};
  float* two[] = {a, b};
  struct Case {
    const char* name;
    process::ChannelList in;
    process::ChannelList out;
    // Tells "no length given" apart from a given length of 0, which must win over the channel
    // lists.
    bool set;
    int64_t explicitLength;
    int64_t want;
  };
  // An explicit length comes first, then the input's length if it is above zero, then the
  // output's. Input 8 with output 4 gives 8, and input 0 with output 4 gives 4.
  const Case cases[] = {
      {"no channels", {}, {}, false, 0, 0},
      {"first input", {one, 8}, {two, 4}, false, 0, 8},
      {"empty input falls to output", {one, 0}, {two, 4}, false, 0, 4},
      {"output only", {}, {one, 6}, false, 0, 6},
      {"explicit wins", {one, 8}, {}, true, 3, 3},
      {"explicit zero wins", {one, 8}, {}, true, 0, 0},
      {"negative explicit is 0", {one, 8}, {}, true, -4, 0},
  };
  for (const Case& c : cases) {
    process::Context ctx(8, nullptr);
    ctx.Input = c.in;
    ctx.Output = c.out;
    if (c.set) ctx.SetNumSamples(c.explicitLength);
    EXPECT_EQ(ctx.NumSamples(), c.want) << c.name;
  }
}

TEST(ContextChanges, FillCoalesceDrop) {
  process::Context ctx(128, nullptr);
  ASSERT_EQ(ctx.ChangeCapacity(), 128);
  EXPECT_FALSE(ctx.HasParameterChanges());
  // 127 distinct ids leave room for exactly one more entry, which the repeated id 3 takes at index
  // 127. From then on a known id is merged and a new one is dropped.
  for (uint32_t id = 0; id < 127; ++id) ctx.AddParameterChange(id, 0.5, id);
  ctx.AddParameterChange(3, 0.1, 5);  // repeats take an entry while there is room
  EXPECT_EQ(ctx.ChangeCount(), 128);
  EXPECT_TRUE(ctx.HasParameterChanges());

  ctx.AddParameterChange(500, 0.9, 9);  // a new id: dropped
  EXPECT_EQ(ctx.DroppedCount(), 1);
  EXPECT_EQ(ctx.CoalescedCount(), 0);
  ctx.AddParameterChange(3, 0.7, 77);  // the last entry with id 3 takes it
  EXPECT_EQ(ctx.CoalescedCount(), 1);
  auto changes = ctx.GetParameterChanges();
  ASSERT_EQ(changes.size(), 128u);
  EXPECT_EQ(changes[127].ParamID, 3u);
  EXPECT_EQ(changes[127].Value, 0.7);
  EXPECT_EQ(changes[127].SampleOffset, 77);
  EXPECT_EQ(changes[3].Value, 0.5);  // the earlier entry keeps its value
  EXPECT_EQ(changes[3].SampleOffset, 3);

  // Clears both counters along with the list, so they count within one block.
  ctx.ResetParameterChanges();
  EXPECT_EQ(ctx.ChangeCount(), 0);
  EXPECT_EQ(ctx.CoalescedCount(), 0);
  EXPECT_EQ(ctx.DroppedCount(), 0);
  EXPECT_TRUE(ctx.GetParameterChanges().empty());
}

// The reserve: one entry per parameter the registry held when the context
// was built, so a full array still takes each one's last value.
TEST(ContextChanges, AFullArrayKeepsTheLastValueOfEveryKnownParameter) {
  param::Registry reg;
  auto a = param::New(1, "a").Build();
  auto b = param::New(2, "b").Build();
  ASSERT_FALSE(reg.Add(a.get(), b.get()));
  process::Context ctx(128, &reg);
  ASSERT_EQ(ctx.ChangeCapacity(), 128);
  // The reserve comes on top of the capacity: 128 general entries plus 2 for the registered
  // parameters, so the list can reach 130.
  ASSERT_EQ(ctx.ReservedChanges(), 2);
  // Registered after the context was built, so the reserve stays at 2 and this parameter has no
  // entry of its own.
  auto late = param::New(3, "late").Build();
  ASSERT_FALSE(reg.Add(late.get()));

  struct Step {
    uint32_t id;
    int64_t offset;
    int64_t count, coalesced, dropped;
  };
  // The counts are running totals, so the order of the steps matters: id 3 takes the last reserved
  // entry, and that is why id 1 is dropped on the next step.
  const Step steps[] = {
      {7, 0, 128, 0, 0},   // 128 points of an unregistered id fill the room
      {2, 5, 129, 0, 0},   // b's reserved entry
      {2, 9, 129, 1, 0},   // merged into it
      {7, 50, 129, 2, 0},  // merged into 7's last entry
      {9, 1, 129, 2, 1},   // unknown and not there: dropped
      {3, 4, 130, 2, 1},   // registered later, takes a's unused entry
      {1, 6, 130, 2, 2},   // a finds the reserve used up
      {2, 11, 130, 3, 2},  // b again, after other ids
  };
  // 127 entries here and the first step's entry make up the 128 that fill the general room.
  for (int64_t i = 0; i < 127; ++i) ctx.AddParameterChange(7, 0.5, i);
  for (const Step& s : steps) {
    // The value is derived from the offset, so a merge must carry both: offset 11 goes with 0.11.
    ctx.AddParameterChange(s.id, static_cast<double>(s.offset) / 100, s.offset);
    EXPECT_EQ(ctx.ChangeCount(), s.count) << s.id << " at " << s.offset;
    EXPECT_EQ(ctx.CoalescedCount(), s.coalesced) << s.id << " at " << s.offset;
    EXPECT_EQ(ctx.DroppedCount(), s.dropped) << s.id << " at " << s.offset;
  }
  auto changes = ctx.GetParameterChanges();
  // Index 127 was added by the first step with offset 0, and the later merge moved it to 50.
  EXPECT_EQ(changes[127].SampleOffset, 50);
  EXPECT_EQ(changes[128].ParamID, 2u);
  EXPECT_EQ(changes[128].SampleOffset, 11);
  EXPECT_EQ(changes[128].Value, 0.11);

  ctx.ResetParameterChanges();
  ctx.AddParameterChange(2, 0.3, 1);
  EXPECT_EQ(ctx.ChangeCount(), 1) << "the next block starts empty";
}

TEST(ContextChanges, StableSortByOffset) {
  struct Case {
    const char* name;
    std::vector<int64_t> offsets;
  };
  std::vector<int64_t> reversed, many;
  for (int i = 0; i < 300; ++i) reversed.push_back(300 - i);
  // Gives just 11 distinct offsets, from -3 to 7, over 1000 entries, so each offset has about 90
  // entries whose order must survive.
  for (int i = 0; i < 1000; ++i) many.push_back((i * 37) % 11 - 3);
  const Case cases[] = {
      {"example", {5, 0, 5, 3}},
      {"single", {4}},
      {"already sorted", {0, 0, 1, 2, 2}},
      {"negative and huge", {std::numeric_limits<int64_t>::max(), -1, 0, -1, 600}},
      {"reversed", reversed},
      {"many equal keys", many},
  };
  for (const Case& c : cases) {
    // The capacity of 2048 is above the largest case, so nothing is merged or dropped before the
    // sort.
    process::Context ctx(2048, nullptr);
    for (size_t i = 0; i < c.offsets.size(); ++i) {
      ctx.AddParameterChange(static_cast<uint32_t>(i), 0, c.offsets[i]);  // id = arrival
    }
    ctx.SortParameterChanges();
    auto got = ctx.GetParameterChanges();
    ASSERT_EQ(got.size(), c.offsets.size()) << c.name;
    for (size_t i = 1; i < got.size(); ++i) {
      ASSERT_LE(got[i - 1].SampleOffset, got[i].SampleOffset) << c.name << " at " << i;
      // Ids record arrival, so among equal offsets they must rise. Offsets 5, 0, 5, 3 must come
      // out as ids 1, 3, 0, 2.
      if (got[i - 1].SampleOffset == got[i].SampleOffset) {
        ASSERT_LT(got[i - 1].ParamID, got[i].ParamID) << c.name << " unstable at " << i;
      }
    }
    // Correct order is not enough: an offset must also stay with its own id when entries move.
    for (const auto& ch : got) EXPECT_EQ(ch.SampleOffset, c.offsets[ch.ParamID]) << c.name;
  }
}

TEST(ContextChanges, ApplyUsesTheRegistry) {
  param::Registry reg;
  auto p = param::New(2, "p").Build();
  ASSERT_FALSE(reg.Add(p.get()));
  process::Context ctx(64, &reg);
  ctx.ApplyParameterChange({2, 0.75, 0});
  EXPECT_EQ(p->GetNormalized(), 0.75);
  // NaN leaves the stored value alone, while a finite value outside 0 to 1 is clamped, as the 3
  // below becomes 1.
  ctx.ApplyParameterChange({2, std::numeric_limits<double>::quiet_NaN(), 0});
  EXPECT_EQ(p->GetNormalized(), 0.75);
  ctx.ApplyParameterChange({2, 3, 0});
  EXPECT_EQ(p->GetNormalized(), 1);
  ctx.ApplyParameterChange({9, 0.1, 0});  // unknown: ignored
  process::Context noParams(64, nullptr);
  noParams.ApplyParameterChange({2, 0.1, 0});
  EXPECT_EQ(p->GetNormalized(), 1);
}

TEST(ContextEvents, ForwardToTheBuffer) {
  process::Context ctx(64, nullptr);
  ctx.AddInputEvent(midi::NewNoteOn(0, 60, 1, 9));
  ctx.AddInputEvent(midi::NewNoteOn(0, 61, 1, 2));
  ctx.Events().AddOutputEvent(midi::NewNoteOn(1, 62, 1, 0));
  std::vector<midi::Event> in;
  ctx.Events().AppendInputEvents(in);
  ASSERT_EQ(in.size(), 2u);
  // Note 61 was added second but has offset 2 against 9, so it comes out first.
  EXPECT_EQ(in[0].Data1, 61);
  std::vector<midi::Event> out;
  EXPECT_EQ(ctx.AppendOutputEvents(out).size(), 1u);
  ctx.ReserveOutputEvents(500);
  EXPECT_GE(ctx.Events().Output().Capacity(), 500u);
  // The two queues are cleared apart from each other; only ClearAllEvents empties both.
  ctx.ClearInputEvents();
  EXPECT_TRUE(ctx.Events().Input().Empty());
  EXPECT_FALSE(ctx.Events().Output().Empty());
  ctx.ClearOutputEvents();
  EXPECT_TRUE(ctx.Events().Output().Empty());
  ctx.AddInputEvent(midi::NewNoteOn(0, 60, 1, 9));
  ctx.ClearAllEvents();
  EXPECT_TRUE(ctx.Events().Input().Empty());
}

TEST(Transport, SamplesPerBeat) {
  process::TransportInfo t;
  t.Tempo = 120;
  EXPECT_EQ(t.GetSamplesPerBeat(48000), 0);  // tempo not valid
  t.HasTempo = true;
  // 48000 samples a second times 60 seconds over 120 beats is 24000. Without a valid tempo above
  // zero the result is 0, so callers must check it before dividing by it.
  EXPECT_EQ(t.GetSamplesPerBeat(48000), 24000);
  t.Tempo = 0;
  EXPECT_EQ(t.GetSamplesPerBeat(48000), 0);
  t.Tempo = -10;
  EXPECT_EQ(t.GetSamplesPerBeat(48000), 0);
}

TEST(BaseProcessor, DefaultsAndHooks) {
  process::BaseProcessor plain;
  EXPECT_EQ(plain.GetBuses()->GetBusInfo(bus::MediaType::Audio, bus::Direction::Input, 0)->Name,
            "Stereo In");
  EXPECT_EQ(plain.GetParameters(), plain.Parameters());
  EXPECT_EQ(plain.GetParameters()->Count(), 0);
  // With no hooks set, the calls succeed and only store what they are given.
  EXPECT_FALSE(plain.Initialize(44100, 256));
  EXPECT_EQ(plain.SampleRate(), 44100);
  EXPECT_FALSE(plain.SetActive(false));
  EXPECT_EQ(plain.GetLatencySamples(), 0);
  EXPECT_EQ(plain.GetTailSamples(), 0);

  auto hooked = process::NewBaseProcessor(bus::NewBuilder().WithEventOutput("Notes").MustBuild());
  EXPECT_EQ(hooked->GetBuses()->GetBusCount(bus::MediaType::Audio, bus::Direction::Input), 0);
  std::vector<std::string> calls;
  support::Error failure = support::newError("hook failed");
  hooked->OnInitialize([&](double rate, int32_t block) {
    calls.push_back("init " + std::to_string(static_cast<int>(rate)) + " " + std::to_string(block));
    return failure;
  });
  hooked->OnSetActive([&](bool on) {
    calls.push_back(on ? "active" : "inactive");
    return support::Error();
  });
  hooked->OnReset([&] { calls.push_back("reset"); });
  // The hook's own error is returned unchanged, so it still compares equal to the one made above.
  EXPECT_EQ(hooked->Initialize(96000, 64), failure);
  EXPECT_EQ(hooked->SampleRate(), 96000);  // stored even when the hook fails
  EXPECT_FALSE(hooked->SetActive(true));
  EXPECT_FALSE(hooked->SetActive(false));
  // Initialize does not call the reset hook. Over one switch on and off it runs once, between the
  // two active hook calls.
  EXPECT_EQ(calls, (std::vector<std::string>{"init 96000 64", "active", "reset", "inactive"}));
}

}  // namespace
