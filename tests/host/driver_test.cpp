/*
 * Runs a Driver against the fake plug-in and checks what reaches it: the order of calls, the block
 * data, and how the driver cleans up. The fake keeps one global record shared by the tests, so the
 * fixture resets it beforehand and checks afterwards that no plug-in object is left alive. The log
 * is drained between steps, which lets an expectation cover just the calls made since the previous
 * one. The last test uses the driver merely to obtain a controller, then checks how a
 * ParameterList looks up parameters and converts text to normalized values.
 */
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/driver.h"
#include "host/memory_stream.h"
#include "host/parameters.h"
#include "tests/common/alloc_counter.h"
#include "tests/host/fake_plugin.h"

namespace host {
namespace {

using Calls = std::vector<std::string>;

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override { fake::resetRecord(); }
  // A Driver is a local of the test body, so it is already destroyed when this runs. resetRecord
  // keeps the alive count, so an object leaked by one test also fails the later tests of the same
  // process.
  void TearDown() override {
    EXPECT_EQ(fake::record().alive, 0) << "a plug-in object was not released";
  }

  static Driver::Config config(int32_t maxBlock = 64) {
    Driver::Config c;
    c.sampleRate = 48000;
    c.maxBlock = maxBlock;
    return c;
  }
  // Drains the log, so the next expectation starts from an empty one.
  static Calls takeCalls() {
    Calls c = fake::record().calls;
    fake::record().calls.clear();
    return c;
  }
};

TEST_F(DriverTest, SingleObjectLifecycleOrder) {
  Driver d(fake::factory());
  // Error tests true on failure, so ASSERT_FALSE means that the step succeeded.
  ASSERT_FALSE(d.start(fake::kSingle, config()));
  EXPECT_FALSE(d.separateController());
  EXPECT_NE(d.controller(), nullptr);
  // The 3,3 is the stereo mask for the input and the output. activateBus logs media type,
  // direction, index and state, so 0,1,0,1 switches on output bus 0. No controller.initialize
  // appears, because one object serves as both halves and must be initialized once.
  EXPECT_EQ(takeCalls(),
            (Calls{"createInstance", "initialize", "setComponentHandler", "setBusArrangements(3,3)",
                   "activateBus(0,0,0,1)", "activateBus(0,1,0,1)", "setupProcessing",
                   "setActive(1)", "setProcessing(1)"}));
  EXPECT_EQ(fake::record().lastMaxBlock, 64);
  EXPECT_EQ(fake::record().lastRate, 48000);
  ASSERT_FALSE(d.stop());
  EXPECT_EQ(takeCalls(), (Calls{"setProcessing(0)", "setActive(0)", "terminate"}));
}

TEST_F(DriverTest, SeparateControllerIsCreatedConnectedAndSynced) {
  Driver d(fake::factory());
  ASSERT_FALSE(d.start(fake::kSplit, config()));
  EXPECT_TRUE(d.separateController());
  // The second createInstance is the controller, made from the class id the component reports. The
  // halves are connected in both directions, then the component's state is copied to the
  // controller before the handler is set.
  EXPECT_EQ(takeCalls(),
            (Calls{"createInstance", "initialize", "getControllerClassId", "createInstance",
                   "controller.initialize", "component.connect", "controller.connect", "getState",
                   "setComponentState", "setComponentHandler", "setBusArrangements(3,3)",
                   "activateBus(0,0,0,1)", "activateBus(0,1,0,1)", "setupProcessing",
                   "setActive(1)", "setProcessing(1)"}));

  // A loaded state reaches the component and, rewound, the controller.
  double gain = 0.3;
  // The fake's whole state is the eight raw bytes of one double.
  ObjectRef<MemoryStream> state = MemoryStream::create({reinterpret_cast<uint8_t*>(&gain), 8});
  ASSERT_FALSE(d.loadState(state->stream()));
  // The component reads the stream to its end. Without a rewind the controller would get no bytes,
  // refuse the state and keep its default gain of 0.1 instead of 0.3.
  EXPECT_EQ(takeCalls(), (Calls{"setState", "setComponentState"}));
  vst3::IEditController* c = d.controller();
  EXPECT_DOUBLE_EQ(c->vtbl->getParamNormalized(c, 7), 0.3);

  ASSERT_FALSE(d.stop());
  // Teardown mirrors startup: the halves are disconnected while both are still initialized, and
  // the controller is terminated before the component.
  EXPECT_EQ(takeCalls(), (Calls{"setProcessing(0)", "setActive(0)", "component.disconnect",
                                "controller.disconnect", "controller.terminate", "terminate"}));
}

// The inner scopes end the driver's life without a stop. After a full start, processing and
// activation are undone before terminate; after initialize alone, terminate is the one call due.
TEST_F(DriverTest, DestructorUndoesWhatIsInEffect) {
  {
    Driver d(fake::factory());
    ASSERT_FALSE(d.start(fake::kSingle, config()));
    takeCalls();
  }
  EXPECT_EQ(takeCalls(), (Calls{"setProcessing(0)", "setActive(0)", "terminate"}));
  {
    Driver d(fake::factory());
    ASSERT_FALSE(d.createInstance(fake::kSingle));
    ASSERT_FALSE(d.initialize());
    takeCalls();
  }
  EXPECT_EQ(takeCalls(), (Calls{"terminate"}));
}

TEST_F(DriverTest, StepsCanRunInOtherOrders) {
  Driver d(fake::factory());
  EXPECT_TRUE(d.initialize());  // no instance yet
  ASSERT_FALSE(d.createInstance(fake::kSingle));
  // Set up and activated without initialize or a controller.
  ASSERT_FALSE(d.setupProcessing(config(32)));
  ASSERT_FALSE(d.setActive(true));
  ASSERT_FALSE(d.setProcessing(true));
  EXPECT_EQ(d.process(32), vst3::kResultOk);
  EXPECT_EQ(takeCalls(),
            (Calls{"createInstance", "setupProcessing", "setActive(1)", "setProcessing(1)"}));
}

TEST_F(DriverTest, ProcessPassesBuffersChangesAndTransport) {
  Driver d(fake::factory());
  // Rejected before there is an instance or a buffer to work on.
  EXPECT_EQ(d.process(16), vst3::kInvalidArgument);  // nothing set up
  ASSERT_FALSE(d.start(fake::kSingle, config(64)));
  ASSERT_EQ(d.channelCount(vst3::kInput, 0), 2);
  ASSERT_EQ(d.channelCount(vst3::kOutput, 0), 2);
  d.transport().setPlaying(true);

  // Channel 0 holds 1.0 and channel 1 holds 2.0, so a swapped channel would show in the output.
  for (int32_t c = 0; c < 2; ++c) {
    for (int32_t i = 0; i < 64; ++i) d.buffer(vst3::kInput, 0, c)[i] = float(c + 1);
  }
  // Added out of order on purpose. The fake applies the last point it sees to the whole block, so
  // sorting by offset makes 0.2 win and channel 1 becomes 2 * 2 = 4. In insertion order 0.3 would
  // win and give 6.
  ASSERT_TRUE(d.inputChanges().add(7, 10, 0.2));
  ASSERT_TRUE(d.inputChanges().add(7, 3, 0.3));
  ASSERT_EQ(d.process(64), vst3::kResultOk);
  // A reference to the live record, so the checks after the second block see that block's values.
  const fake::Record& r = fake::record();
  EXPECT_EQ(r.lastNumSamples, 64);
  EXPECT_EQ(r.lastProjectTime, 0);
  ASSERT_EQ(r.changeCount, 2);
  EXPECT_EQ(r.changes[0].offset, 3);
  EXPECT_EQ(r.changes[1].offset, 10);
  EXPECT_DOUBLE_EQ(r.changes[1].value, 0.2);
  EXPECT_FLOAT_EQ(d.buffer(vst3::kOutput, 0, 1)[63], 2 * 2.0f);  // the fake applies gain 0.2 * 10

  // The next block sees no stale changes and a transport one block on.
  ASSERT_EQ(d.process(32), vst3::kResultOk);
  EXPECT_EQ(r.changeCount, 0);
  EXPECT_EQ(r.lastProjectTime, 64);
  EXPECT_EQ(r.lastNumSamples, 32);
  // One sample over the configured 64, and an empty block, are refused before the plug-in is
  // called: processCalls stays at 2.
  EXPECT_EQ(d.process(65), vst3::kInvalidArgument);
  EXPECT_EQ(d.process(0), vst3::kInvalidArgument);
  EXPECT_EQ(r.processCalls, 2);
}

TEST_F(DriverTest, ProcessDoesNotAllocate) {
  Driver d(fake::factory());
  ASSERT_FALSE(d.start(fake::kSingle, config(256)));
  ASSERT_EQ(d.process(256), vst3::kResultOk);  // first call outside the count
  // Counting starts here, so building the driver and its first block are left out, while adding
  // changes and events is included.
  alloctest::Scope scope;
  for (int i = 0; i < 100; ++i) {
    d.inputChanges().add(7, i % 256, 0.5);
    d.inputChanges().add(9, 0, 0.0);
    vst3::Event e{};
    d.inputEvents().add(e);
    d.process(256);
  }
  EXPECT_EQ(scope.count(), 0);
  EXPECT_EQ(fake::record().processCalls, 101);
}

TEST_F(DriverTest, PreferredArrangementIsStereo) {
  Driver d(fake::factory());
  ASSERT_FALSE(d.createInstance(fake::kSingle));
  // Moves the fake away from its stereo default, so the request below cannot come from simply
  // repeating the current layout.
  ASSERT_FALSE(d.setBusArrangements({vst3::SpeakerArr::kMono}, {vst3::SpeakerArr::k51}));
  takeCalls();
  ASSERT_FALSE(d.setPreferredArrangements());
  // The fake accepts stereo, so that is what it is asked for.
  EXPECT_EQ(takeCalls(), (Calls{"setBusArrangements(3,3)"}));
  EXPECT_TRUE(d.setBusArrangements({}, {}));  // it wants one bus each way
}

TEST_F(DriverTest, ParameterListFindsAndConverts) {
  Driver d(fake::factory());
  ASSERT_FALSE(d.createInstance(fake::kSingle));
  ASSERT_FALSE(d.createController());
  ParameterList params;
  ASSERT_FALSE(params.read(d.controller()));
  ASSERT_EQ(params.entries().size(), 2u);
  ASSERT_NE(params.programChange(), nullptr);
  EXPECT_EQ(params.programChange()->id, 9u);
  // Titles match without regard to case and must match whole, so Gainx finds nothing. A decimal id
  // works too, but 8 belongs to no parameter.
  struct Find {
    const char* text;
    int id;  // -1: not found
  } finds[] = {{"Gain", 7}, {"gain", 7},   {"7", 7}, {"Program", 9},
               {"9", 9},    {"Gainx", -1}, {"8", -1}};
  for (const Find& f : finds) {
    const ParameterEntry* p = params.find(f.text);
    EXPECT_EQ(p ? int(p->id) : -1, f.id) << f.text;
  }

  // With normalized false the text is a plain value or a display name: Gain spans 0 to 10, so 5
  // gives 0.5 and 11 is out of range. Program has the steps 0 to 2, so 2 gives 1.0 and Mid, its
  // middle step, gives 0.5. With normalized true the text must be a number from 0 to 1, which also
  // rules out nan.
  struct Resolve {
    const char* name;
    const char* text;
    bool normalized;
    bool ok;
    double value;
  } cases[] = {
      {"Gain", "5", false, true, 0.5},      {"Gain", "10", false, true, 1.0},
      {"Gain", "11", false, false, 0},      {"Gain", "-1", false, false, 0},
      {"Gain", "max", false, true, 1.0},    {"Gain", "loud", false, false, 0},
      {"Gain", "0.25", true, true, 0.25},   {"Gain", "1.5", true, false, 0},
      {"Gain", "nan", true, false, 0},      {"Program", "2", false, true, 1.0},
      {"Program", "Mid", false, true, 0.5}, {"Program", "high", false, true, 1.0},
      {"Program", "3", false, false, 0},    {"Program", "Top", false, false, 0},
  };
  for (const Resolve& c : cases) {
    // Outside the normalized range, so a success that never wrote a value would fail the
    // comparison.
    double v = -1;
    support::Error err = params.resolve(*params.find(c.name), c.text, c.normalized, v);
    EXPECT_EQ(!err, c.ok) << c.name << "=" << c.text << ": " << err.message();
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.name << "=" << c.text;
    }
  }
  EXPECT_EQ(params.programNames(*params.programChange()),
            (std::vector<std::string>{"Low", "Mid", "High"}));
}

}  // namespace
}  // namespace host
