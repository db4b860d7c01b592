// Instances through the test host: the life cycle reaches the plug-in in
// the legal order on the threads thread-check names, illegal calls are
// refused before they reach it, and every way out ends in destroy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "host/clap/clap_host.h"
#include "host/clap/clap_instance.h"
#include "host/clap/clap_module.h"
#include "support/error.h"
#include "tests/clap/resident.h"

namespace {

using host::ClapInstance;

constexpr const char* kDelayId = "org.example.fake-delay";
constexpr const char* kPanelId = "org.example.fake-delay.panel";  // its init fails

// Holds the module, its host and the fake's counters for one test. Members die in reverse order,
// so module_ goes first and resident_ last; instances live in the test bodies and are gone before
// either.
class ClapInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(resident_.calls(), nullptr);
    // A support::Error is true when something failed, so ASSERT_FALSE means success here and in
    // the tests below.
    ASSERT_FALSE(host::ClapModule::Load(fakeClapPath("good"), &module_));
  }
  // Runs after the test body, so instances held by its locals are already destroyed. The fake adds
  // 1 in create and takes 1 off in destroy, so a leaked one leaves the count above 0.
  void TearDown() override { EXPECT_EQ(calls().instancesAlive, 0); }

  const FakeClapCalls& calls() const { return *resident_.calls(); }
  std::string sequence() const { return calls().sequence; }

  std::unique_ptr<ClapInstance> create(const char* id = kDelayId) {
    std::unique_ptr<ClapInstance> in;
    support::Error err = ClapInstance::Create(*module_, id, host_, &in);
    // EXPECT and not ASSERT, as ASSERT cannot be used in a function that returns a value. After a
    // failure the caller's own null check ends the test.
    EXPECT_FALSE(err) << err.message();
    return in;
  }

  ResidentFake resident_{fakeClapPath("good")};
  host::ClapHost host_;
  std::unique_ptr<host::ClapModule> module_;
};

TEST_F(ClapInstanceTest, RunsTheLifeCycleInOrderOnTheRightThreads) {
  {
    // The inner block ends the instance before the sequence is read, which puts destroy in it.
    std::unique_ptr<ClapInstance> in = create();
    ASSERT_NE(in, nullptr);
    ASSERT_FALSE(in->Activate(48000, 1, 512));
    ASSERT_FALSE(in->StartProcessing());
    ASSERT_FALSE(in->StopProcessing());
    ASSERT_FALSE(in->StartProcessing());
    ASSERT_FALSE(in->StopProcessing());
    ASSERT_FALSE(in->Deactivate());
    ASSERT_FALSE(in->Activate(44100, 32, 32)) << "activates again after deactivate";
    ASSERT_FALSE(in->Deactivate());
    EXPECT_EQ(in->extension<void>("org.example.unknown"), nullptr);
  }
  EXPECT_EQ(sequence(),
            "create init activate start stop start stop deactivate activate deactivate destroy");
  // All of this ran on one OS thread. The fake wants start and stop to be on an audio thread that
  // is not the main one, so the host has to change its thread-check answers for the length of
  // those calls.
  EXPECT_EQ(calls().wrongThread, 0);
  const std::vector<host::ClapLogLine> log = host_.logLines();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].severity, clap::LOG_SEVERITY_INFO);
  EXPECT_EQ(log[0].message, "fake: init");
}

// Each call, from the state it is illegal in, comes back as ErrLifecycle
// and leaves no trace in the plug-in.
TEST_F(ClapInstanceTest, RefusesIllegalCallsBeforeThePlugInSeesThem) {
  using Call = std::function<support::Error(ClapInstance&)>;
  struct Case {
    const char* what;
    ClapInstance::State from;
    Call call;
  };
  // NaN compares false with any number, so a test for rate <= 0 alone would let it through.
  const double nan = std::nan("");
  // The block limits are met from just outside: a minimum of 0, a minimum of 513 against a maximum
  // of 512, and a maximum of 2147483648.
  const Case cases[] = {
      {"start inactive", ClapInstance::State::Inactive,
       [](auto& i) { return i.StartProcessing(); }},
      {"stop inactive", ClapInstance::State::Inactive, [](auto& i) { return i.StopProcessing(); }},
      {"deactivate inactive", ClapInstance::State::Inactive,
       [](auto& i) { return i.Deactivate(); }},
      {"rate 0", ClapInstance::State::Inactive, [](auto& i) { return i.Activate(0, 1, 512); }},
      {"rate < 0", ClapInstance::State::Inactive,
       [](auto& i) { return i.Activate(-48000, 1, 512); }},
      {"rate NaN", ClapInstance::State::Inactive,
       [nan](auto& i) { return i.Activate(nan, 1, 512); }},
      {"rate infinite", ClapInstance::State::Inactive,
       [](auto& i) { return i.Activate(INFINITY, 1, 512); }},
      {"min 0", ClapInstance::State::Inactive, [](auto& i) { return i.Activate(48000, 0, 512); }},
      {"min > max", ClapInstance::State::Inactive,
       [](auto& i) { return i.Activate(48000, 513, 512); }},
      {"max > INT32_MAX", ClapInstance::State::Inactive,
       [](auto& i) { return i.Activate(48000, 1, uint32_t{INT32_MAX} + 1); }},
      {"activate active", ClapInstance::State::Active,
       [](auto& i) { return i.Activate(48000, 1, 512); }},
      {"stop active", ClapInstance::State::Active, [](auto& i) { return i.StopProcessing(); }},
      {"activate processing", ClapInstance::State::Processing,
       [](auto& i) { return i.Activate(48000, 1, 512); }},
      {"start processing", ClapInstance::State::Processing,
       [](auto& i) { return i.StartProcessing(); }},
      {"deactivate processing", ClapInstance::State::Processing,
       [](auto& i) { return i.Deactivate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh instance per case, so no case depends on what a refused call before it did.
    std::unique_ptr<ClapInstance> in = create();
    ASSERT_NE(in, nullptr);
    if (c.from != ClapInstance::State::Inactive) {
      ASSERT_FALSE(in->Activate(48000, 1, 512));
    }
    if (c.from == ClapInstance::State::Processing) {
      ASSERT_FALSE(in->StartProcessing());
    }
    // Drops the words recorded on the way to the starting state; whatever is there afterwards came
    // from the call under test.
    resident_.clearSequence();
    support::Error err = c.call(*in);
    EXPECT_TRUE(support::is(err, host::ErrLifecycle())) << err.message();
    EXPECT_EQ(sequence(), "");
    EXPECT_EQ(in->state(), c.from);
  }
  EXPECT_EQ(calls().wrongThread, 0);
}

TEST_F(ClapInstanceTest, EndsInDestroyFromEveryState) {
  struct Case {
    ClapInstance::State state;
    const char* ending;
  };
  const Case cases[] = {
      {ClapInstance::State::Inactive, "destroy"},
      {ClapInstance::State::Active, "deactivate destroy"},
      {ClapInstance::State::Processing, "stop deactivate destroy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    std::unique_ptr<ClapInstance> in = create();
    ASSERT_NE(in, nullptr);
    if (c.state != ClapInstance::State::Inactive) {
      ASSERT_FALSE(in->Activate(48000, 1, 512));
    }
    if (c.state == ClapInstance::State::Processing) {
      ASSERT_FALSE(in->StartProcessing());
    }
    resident_.clearSequence();
    // Runs the destructor, which has to undo just the steps taken: from Active there is no stop,
    // and from Inactive only destroy.
    in.reset();
    EXPECT_EQ(sequence(), c.ending);
  }
  EXPECT_EQ(calls().wrongThread, 0);
}

// A host's audio thread is usually another OS thread: thread-check must say
// so there, and must not call a plain other thread the main one.
TEST_F(ClapInstanceTest, ThreadCheckFollowsTheAudioCallsToAnotherThread) {
  std::unique_ptr<ClapInstance> in = create();
  ASSERT_NE(in, nullptr);
  ASSERT_FALSE(in->Activate(48000, 1, 512));
  // Both start as true and false is expected, so the checks also fail if the thread never wrote
  // them.
  bool otherIsMain = true, otherIsAudio = true;
  support::Error started, stopped;
  // The lambda works on this function's locals by reference; they are read only after join, which
  // makes the thread's writes visible here.
  std::thread audio([&] {
    otherIsMain = host_.onMainThread();
    otherIsAudio = host::ClapHost::onAudioThread();
    started = in->StartProcessing();
    stopped = in->StopProcessing();
  });
  audio.join();
  EXPECT_FALSE(otherIsMain);
  EXPECT_FALSE(otherIsAudio) << "only inside an audio call";
  EXPECT_FALSE(started);
  EXPECT_FALSE(stopped);
  EXPECT_TRUE(host_.onMainThread());
  in.reset();
  EXPECT_EQ(sequence(), "create init activate start stop deactivate destroy");
  EXPECT_EQ(calls().wrongThread, 0);
}

TEST_F(ClapInstanceTest, CreationThatFailsLeavesNothingAlive) {
  std::unique_ptr<ClapInstance> in;
  support::Error err = ClapInstance::Create(*module_, "org.example.nothing", host_, &in);
  EXPECT_TRUE(support::is(err, host::ErrNoSuchPlugin())) << err.message();
  EXPECT_EQ(in, nullptr);
  EXPECT_EQ(sequence(), "");

  // The fake's create succeeds for this id and its init returns false, so the host already owns an
  // instance that it must destroy.
  err = ClapInstance::Create(*module_, kPanelId, host_, &in);
  EXPECT_TRUE(support::is(err, host::ErrRefused())) << err.message();
  EXPECT_EQ(in, nullptr);
  EXPECT_EQ(sequence(), "create init destroy") << "a failed init is destroyed at once";
}

// flush reaches the plug-in on the main thread while inactive and as the
// audio thread while active, with the host's lists; reset as the audio
// thread; both are refused where the rules forbid them.
TEST_F(ClapInstanceTest, FlushAndResetRunOnTheThreadsTheStateNames) {
  std::unique_ptr<ClapInstance> in = create();
  ASSERT_NE(in, nullptr);
  host::ClapEventList events(1024, 8), out(1024, 8);
  const clap::event_param_value v = host::paramValueEvent(0, 3, 0.5);
  ASSERT_TRUE(events.push(&v.header));
  ASSERT_FALSE(in->Flush(&events, &out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(std::memcmp(out.at(0), &v, sizeof v), 0);
  EXPECT_TRUE(support::is(in->Reset(), host::ErrLifecycle()));
  ASSERT_FALSE(in->Activate(48000, 1, 64));
  // The fake calls size on the input list without a null check, so the host has to put an empty
  // list in place of the null.
  ASSERT_FALSE(in->Flush(nullptr, nullptr));
  ASSERT_FALSE(in->Reset());
  ASSERT_FALSE(in->StartProcessing());
  // While processing, parameter events travel with Process, so Flush is refused; Reset stays
  // allowed.
  EXPECT_TRUE(support::is(in->Flush(&events, &out), host::ErrLifecycle()));
  ASSERT_FALSE(in->Reset());
  EXPECT_EQ(calls().wrongThread, 0);
  // The fake asks for another flush in each flush it gets: one inactive, one active. The refused
  // one never reached it.
  EXPECT_EQ(host_.flushRequests(), 2);
  EXPECT_EQ(host_.flushRequestsFromAudio(), 1) << "the flush made while active";
  EXPECT_EQ(sequence(), "create init flush activate flush reset start reset");
}

TEST_F(ClapInstanceTest, ProcessHandsOverBuffersEventsAndTime) {
  std::unique_ptr<ClapInstance> in = create();
  ASSERT_NE(in, nullptr);
  ASSERT_FALSE(in->Activate(48000, 1, 8));
  ASSERT_FALSE(in->StartProcessing());

  float left[8], right[8];
  // Left holds 1 to 8 and right -1 to -8, so swapped channels or shifted frames would show.
  for (int i = 0; i < 8; ++i) {
    left[i] = float(i + 1);
    right[i] = float(-i - 1);
  }
  float* channels[] = {left, right};  // in place: input and output alike
  host::ClapEventList events(1024, 8), outEvents(1024, 8);
  const clap::event_param_value v = host::paramValueEvent(2, 1, 0.75);
  ASSERT_TRUE(events.push(&v.header));

  host::ClapProcessCall call;
  call.frames = 8;
  call.inputs = channels;
  call.outputs = channels;
  // Bit 1 marks channel 1, the right one. The fake copies the mask without looking at the samples,
  // so it comes back though right is not constant.
  call.inputConstantMask = 0b10;
  call.events = &events;
  call.outEvents = &outEvents;
  host::ClapProcessResult result;
  ASSERT_FALSE(in->Process(call, &result));
  EXPECT_EQ(result.status, clap::PROCESS_CONTINUE);
  EXPECT_EQ(result.outputConstantMask, 0b10u) << "the plug-in's mask comes back";
  // The fake halves in place: 8 becomes 4 and -1 becomes -0.5.
  EXPECT_EQ(left[7], 4.0f);
  EXPECT_EQ(right[0], -0.5f);
  ASSERT_EQ(outEvents.size(), 1u);
  EXPECT_EQ(std::memcmp(outEvents.at(0), &v, sizeof v), 0);
  EXPECT_EQ(calls().steadyTime, 0);
  EXPECT_EQ(calls().frames, 8u);

  call.frames = 5;
  call.events = nullptr;
  call.outEvents = nullptr;
  ASSERT_FALSE(in->Process(call, &result));
  EXPECT_EQ(calls().steadyTime, 8) << "grows by the frames of each call";
  EXPECT_EQ(calls().frames, 5u);

  // The fake then sees an input port count other than 1 and answers PROCESS_ERROR. Process itself
  // still returns no error, as the plug-in's verdict is in result.status.
  call.inputs = {};
  ASSERT_FALSE(in->Process(call, &result));
  EXPECT_EQ(result.status, clap::PROCESS_ERROR) << "no input port reaches the plug-in as none";

  resident_.clearSequence();
  for (uint32_t frames : {0u, 9u}) {
    call.frames = frames;
    support::Error err = in->Process(call, &result);
    EXPECT_TRUE(support::is(err, host::ErrLifecycle())) << frames << " frames";
  }
  ASSERT_FALSE(in->StopProcessing());
  // 4 frames would be legal, so only the state can cause the refusal.
  call.frames = 4;
  EXPECT_TRUE(support::is(in->Process(call, &result), host::ErrLifecycle())) << "not processing";
  EXPECT_EQ(sequence(), "stop") << "refused calls never reach the plug-in";
  EXPECT_EQ(calls().wrongThread, 0);
}

}  // namespace
