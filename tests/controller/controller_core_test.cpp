// The controller, program and MIDI-mapping entries on test processors,
// reached through the real component object of the in-process core.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "bridge/component_object.h"
#include "host/component_handler.h"
#include "host/driver.h"
#include "host/memory_stream.h"
#include "support/utf16.h"
#include "tarnic/api/editor_parameters.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/format_layer/core_errors.h"
#include "tarnic/format_layer/edit_sink.h"
#include "tarnic/instances/handles.h"
#include "tests/controller/test_processor.h"
#include "vst3/controller_interfaces.h"

namespace controllertest {
namespace {

using host::HandlerCall;
using Kind = HandlerCall::Kind;

// Builds one expected entry for comparison with a recorded log. Arguments that a kind of call does
// not carry stay at zero, and the fifth member is left value-initialised.
HandlerCall call(Kind kind, uint32_t id = 0, double value = 0, int32_t flags = 0) {
  return {kind, id, value, flags, {}};
}

TEST(ControllerCoreTest, LongTitlesAreCutBeforeASurrogatePair) {
  instance inst(fullClassID());
  auto* c = inst.controller->vtbl;
  vst3::ParameterInfo info;
  std::memset(&info, 0xAB, sizeof info);  // not cleared by the entry: every field is written
  ASSERT_EQ(c->getParameterInfo(inst.controller.get(), 1, &info), vst3::kResultOk);
  EXPECT_EQ(info.id, 1u);
  // A String128 holds 128 UTF-16 units, so 127 remain for text once the terminator is counted. A
  // surrogate pair starting at unit 126 would lose its second half, so the cut falls back to 126
  // units and the terminator lands at index 126.
  EXPECT_EQ(support::takeUTF16(info.title), std::string(126, 'x'));
  EXPECT_EQ(info.title[126], 0);
  // Because the struct was filled with 0xAB, reading an empty string here proves that a terminator
  // was really written, not that the memory happened to be zero.
  EXPECT_EQ(support::takeUTF16(info.shortTitle), "");
  EXPECT_EQ(support::takeUTF16(info.units), "");
  EXPECT_EQ(info.stepCount, 0);
  EXPECT_EQ(info.unitId, 0);
  EXPECT_EQ(info.flags, 1);
}

TEST(ControllerCoreTest, SetParamNormalizedTellsAControllerParameterProcessor) {
  instance inst(fullClassID());
  auto* c = inst.controller->vtbl;
  auto* proc = inst.processor<fullProcessor>();
  ASSERT_NE(proc, nullptr);
  void* ctl = inst.controller.get();

  // Finite values outside 0 to 1 are clamped and accepted: 1.5 becomes 1.0, and -0.5 below becomes
  // 0.0. NaN and infinities are refused outright, even though an infinity could have been clamped
  // too.
  EXPECT_EQ(c->setParamNormalized(ctl, 0, 1.5), vst3::kResultOk);
  EXPECT_EQ(c->setParamNormalized(ctl, 0, std::nan("")), vst3::kResultFalse);
  EXPECT_EQ(c->setParamNormalized(ctl, 0, -std::numeric_limits<double>::infinity()),
            vst3::kResultFalse);
  EXPECT_EQ(c->setParamNormalized(ctl, 2, -0.5), vst3::kResultOk);
  EXPECT_EQ(c->setParamNormalized(ctl, 77, 0.5), vst3::kResultFalse);
  // The selector goes to program selection, not to the callback.
  EXPECT_EQ(c->setParamNormalized(ctl, kSelectorID, 1.0), vst3::kResultOk);

  // Only the two accepted changes are listed, with their clamped values. The refused values, the
  // unknown id 77 and the selector must leave no entry.
  const std::vector<std::pair<uint32_t, double>> want = {{0, 1.0}, {2, 0.0}};
  EXPECT_EQ(proc->controllerChanges, want);
  EXPECT_EQ(c->getParamNormalized(ctl, 0), 1.0);
  // The selector spans three programs, so 1.0 means program 2. Processing was never started on
  // this instance, so the switch has already happened when the call returns.
  EXPECT_EQ(proc->applied.items(), std::vector<int32_t>({2}));
  EXPECT_EQ(c->getParamNormalized(ctl, kSelectorID), 1.0);
}

TEST(ControllerCoreTest, MidiMappingAnswersOnlyValidMappedControllers) {
  instance inst(fullClassID());
  auto mapping =
      host::ComPtr<vst3::IMidiMapping>::query(inst.component.get(), vst3::IMidiMapping_iid);
  ASSERT_TRUE(mapping);
  struct Case {
    int32_t bus;
    int16_t channel, controller;
    vst3::tresult result;
    uint32_t id;  // when the result is kResultOk
  };
  // The accepted ranges are bus 0, channels 0 to 15 and controllers 0 to 129; the cases sit on
  // both sides of these limits. Controllers 10, 11 and 12 are in range but still get no
  // assignment, so their refusal depends on the processor's answer.
  const Case cases[] = {
      {0, 0, 7, vst3::kResultOk, 0},     {0, 3, 7, vst3::kResultOk, 2},
      {0, 15, 129, vst3::kResultOk, 1},  {0, 0, 130, vst3::kResultFalse, 0},
      {0, 0, -1, vst3::kResultFalse, 0}, {0, 16, 7, vst3::kResultFalse, 0},
      {0, -1, 7, vst3::kResultFalse, 0}, {1, 0, 7, vst3::kResultFalse, 0},
      {-1, 0, 7, vst3::kResultFalse, 0}, {0, 0, 10, vst3::kResultFalse, 0},
      {0, 0, 11, vst3::kResultFalse, 0}, {0, 0, 12, vst3::kResultFalse, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "bus " << c.bus << " channel " << c.channel << " cc " << c.controller);
    // A sentinel that no case expects as an id. A refused question must leave the caller's
    // variable alone, so it has to read 12345 afterwards.
    uint32_t id = 12345;
    EXPECT_EQ(mapping->vtbl->getMidiControllerAssignment(mapping.get(), c.bus, c.channel,
                                                         c.controller, &id),
              c.result);
    EXPECT_EQ(id, c.result == vst3::kResultOk ? c.id : 12345u);
  }
  // Out-of-range questions never reach the processor.
  auto* proc = inst.processor<fullProcessor>();
  // Six of the twelve cases are in range: the three that succeed and controllers 10, 11 and 12.
  // The count is read before the null-pointer calls below, so those cannot affect it.
  EXPECT_EQ(proc->asked.size(), 6u);
  // A null result pointer is answered differently at the two levels: the interface reports an
  // invalid argument, while the core entry gives its plain failure value.
  EXPECT_EQ(mapping->vtbl->getMidiControllerAssignment(mapping.get(), 0, 0, 7, nullptr),
            vst3::kInvalidArgument);
  EXPECT_EQ(tarnic::CoreGetMIDIControllerAssignment(inst.handle(), 0, 0, 7, nullptr),
            vst3::kResultFalse);
}

TEST(ControllerCoreTest, EditorStateProviderKeepsControllerStateApart) {
  instance inst(editorStateClassID());
  auto* c = inst.controller->vtbl;
  void* ctl = inst.controller.get();
  auto* proc = inst.processor<editorStateProcessor>();
  ASSERT_NE(proc, nullptr);

  auto out = host::MemoryStream::create();
  ASSERT_EQ(c->getState(ctl, out->stream()), vst3::kResultOk);
  // These bytes come from the processor's editor state, which shows that the controller's getState
  // is routed to the processor's editor-state provider and not to the component state.
  EXPECT_EQ(out->data(), std::vector<uint8_t>({'v', 'i', 'e', 'w'}));

  // The trailing zero byte checks that the state is handled as counted binary data. Code that
  // treated it as a C string would drop the last byte and fail the comparison below.
  const std::vector<uint8_t> next = {'n', 'e', 'w', '!', 0};
  auto in = host::MemoryStream::create(next);
  ASSERT_EQ(c->setState(ctl, in->stream()), vst3::kResultOk);
  EXPECT_EQ(proc->editorState, next);
  // The component state is untouched by controller state, and vice versa.
  auto comp = host::MemoryStream::create();
  ASSERT_EQ(inst.component->vtbl->getState(inst.component.get(), comp->stream()), vst3::kResultOk);
  EXPECT_NE(comp->data(), next);

  EXPECT_EQ(c->getState(ctl, nullptr), vst3::kResultFalse);
  EXPECT_EQ(c->setState(ctl, nullptr), vst3::kResultFalse);
}

TEST(ControllerCoreTest, EditorParametersRunEditGesturesTowardTheHost) {
  instance inst(fullClassID());
  auto handler = host::ComponentHandler::create();
  auto* c = inst.controller->vtbl;
  void* ctl = inst.controller.get();
  ASSERT_EQ(c->setComponentHandler(ctl, handler->handler()), vst3::kResultOk);
  // The editor side is given the handle, not a pointer to the instance, so each call has to look
  // the instance up again. The end of this test depends on that.
  tarnic::EditorParameters params(inst.handle());

  // A support::Error converts to true when it holds an error, so EXPECT_FALSE here means that the
  // call succeeded.
  EXPECT_FALSE(params.BeginEdit(0));
  EXPECT_FALSE(params.PerformEdit(0, -0.2));
  EXPECT_FALSE(params.PerformEdit(0, 0.75));
  EXPECT_FALSE(params.PerformEdit(0, 3.0));
  EXPECT_FALSE(params.EndEdit(0));
  // The last edit, 3.0, was clamped to 1.0. The host-facing controller and the editor-facing
  // object must both report that stored value.
  EXPECT_EQ(c->getParamNormalized(ctl, 0), 1.0);
  EXPECT_EQ(params.Normalized(0), std::make_pair(1.0, true));

  // Refusals send nothing.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    support::Error err = params.PerformEdit(0, bad);
    EXPECT_TRUE(support::is(err, tarnic::ErrInvalidArgument()));
    EXPECT_EQ(err.message(), "invalid argument");
  }
  EXPECT_TRUE(support::is(params.BeginEdit(77), tarnic::ErrInvalidArgument()));
  EXPECT_TRUE(support::is(params.PerformEdit(77, 0.5), tarnic::ErrInvalidArgument()));
  EXPECT_TRUE(support::is(params.EndEdit(77), tarnic::ErrInvalidArgument()));
  // The second member tells whether the id was found. Without it, the 0.0 given for an unknown id
  // would look like a real parameter at its minimum.
  EXPECT_EQ(params.Normalized(77), std::make_pair(0.0, false));

  // The handler is told the clamped values, so -0.2 arrives as 0.0 and 3.0 as 1.0. The log holds
  // exactly one gesture, begin to end, with nothing from the refused calls.
  const std::vector<HandlerCall> want = {
      call(Kind::BeginEdit, 0),         call(Kind::PerformEdit, 0, 0.0),
      call(Kind::PerformEdit, 0, 0.75), call(Kind::PerformEdit, 0, 1.0),
      call(Kind::EndEdit, 0),
  };
  EXPECT_EQ(handler->calls(), want);

  // An editor that outlives its instance only sees unknown ids.
  inst.controller.reset();
  // Both references are released so that neither is left holding the instance when the stale
  // handle is used below.
  inst.component.reset();
  EXPECT_TRUE(support::is(params.BeginEdit(0), tarnic::ErrInvalidArgument()));
  EXPECT_EQ(params.Normalized(0), std::make_pair(0.0, false));
}

// An instance made with an edit sink: the editor's gestures reach the sink
// alone, in order, with the values the registry took; a component handler
// set on the same instance hears none of them.
TEST(ControllerCoreTest, AnEditSinkTakesTheGesturesInsteadOfTheHandler) {
  // Records through the same call() helper as the expected lists, so the sink's log can be
  // compared in the same form as a component handler's.
  struct recordingSink final : tarnic::EditSink {
    void BeginEdit(uint32_t id) override { calls.push_back(call(Kind::BeginEdit, id)); }
    void PerformEdit(uint32_t id, double v) override {
      calls.push_back(call(Kind::PerformEdit, id, v));
    }
    void EndEdit(uint32_t id) override { calls.push_back(call(Kind::EndEdit, id)); }
    std::vector<HandlerCall> calls;
  } sink;
  registerTestClasses();
  // The sink is passed by address, so it has to outlive the instance. It is declared earlier in
  // this scope, and the instance is released by hand before the scope ends.
  const tarnic::Handle h = tarnic::CoreCreateHandle(0, &sink);
  ASSERT_NE(h, 0u);
  auto handler = host::ComponentHandler::create();
  tarnic::setComponentHandler(*tarnic::getComponent(h), handler->handler());
  tarnic::EditorParameters params(h);
  EXPECT_FALSE(params.BeginEdit(0));
  EXPECT_FALSE(params.PerformEdit(0, 1.5));
  EXPECT_FALSE(params.PerformEdit(0, 0.25));
  EXPECT_TRUE(support::is(params.PerformEdit(0, std::nan("")), tarnic::ErrInvalidArgument()));
  EXPECT_FALSE(params.EndEdit(0));
  EXPECT_EQ(params.Normalized(0), std::make_pair(0.25, true));
  // The value 1.5 is reported as 1.0, the clamped value. The NaN edit in the middle of the gesture
  // leaves no entry and does not stop the later EndEdit from going through.
  const std::vector<HandlerCall> want = {call(Kind::BeginEdit, 0), call(Kind::PerformEdit, 0, 1.0),
                                         call(Kind::PerformEdit, 0, 0.25), call(Kind::EndEdit, 0)};
  EXPECT_EQ(sink.calls, want);
  EXPECT_TRUE(handler->calls().empty());
  // This instance was created directly from the core entry, without the fixture object used by the
  // other tests, so its release has to be explicit.
  tarnic::CoreReleaseComponent(h);
}

// A handler without IComponentHandler2: counts references, records nothing.
struct plainHandler {
  // This must stay the first member: of() casts the interface pointer straight back to
  // plainHandler, which works only while both share the same address.
  vst3::IComponentHandler face{&vtbl};
  // Starts at one for the test's own reference. The object lives on the stack, so release only
  // counts down and never deletes.
  int refs = 1;
  int restarts = 0;
  static plainHandler* of(void* self) { return reinterpret_cast<plainHandler*>(self); }
  // The entries are positional and must follow the interface's slot order: the three reference and
  // query calls, begin, perform and end edit, then restart. Lambdas without captures convert to
  // the plain function pointers needed here.
  static inline const vst3::IComponentHandlerVtbl vtbl = {
      [](void*, const uint8_t*, void** obj) -> vst3::tresult {
        *obj = nullptr;
        // Refuses every interface id, so a caller asking for IComponentHandler2 has to cope
        // without it.
        return vst3::kNoInterface;
      },
      [](void* s) -> uint32_t { return ++of(s)->refs; },
      [](void* s) -> uint32_t { return --of(s)->refs; },
      [](void*, vst3::ParamID) -> vst3::tresult { return vst3::kResultOk; },
      [](void*, vst3::ParamID, double) -> vst3::tresult { return vst3::kResultOk; },
      [](void*, vst3::ParamID) -> vst3::tresult { return vst3::kResultOk; },
      [](void* s, int32_t flags) -> vst3::tresult {
        // Flags are merged with OR, so a test sees which restart reasons arrived but not how
        // often.
        of(s)->restarts |= flags;
        return vst3::kResultOk;
      },
  };
};

TEST(ControllerCoreTest, DirtyMarkAndLatencyRestartGoThroughTheHandler) {
  instance inst(fullClassID());
  tarnic::componentWrapper* w = tarnic::getComponent(inst.handle());
  ASSERT_NE(w, nullptr);

  EXPECT_TRUE(support::is(tarnic::markEditorDirty(*w), tarnic::ErrNotImplemented()));
  tarnic::notifyLatencyChanged(*w);  // no handler: nothing happens

  plainHandler plain;
  tarnic::setComponentHandler(*w, &plain.face);
  // Marking dirty belongs to IComponentHandler2, so with a plain handler it fails just as it does
  // with no handler at all. The latency restart is part of the base interface and still gets
  // through.
  EXPECT_TRUE(support::is(tarnic::markEditorDirty(*w), tarnic::ErrNotImplemented()));
  tarnic::notifyLatencyChanged(*w);
  EXPECT_EQ(plain.restarts, vst3::kLatencyChanged);
  EXPECT_EQ(plain.refs, 2);  // the notifications gave back what they took

  auto handler = host::ComponentHandler::create();
  // Setting a new handler drops the reference to the old one. That matters here because plain is
  // declared after inst and is destroyed first, so the wrapper must have let go of it by then.
  tarnic::setComponentHandler(*w, handler->handler());
  EXPECT_EQ(plain.refs, 1);
  EXPECT_FALSE(tarnic::markEditorDirty(*w));
  tarnic::notifyLatencyChanged(*w);
  // The 1 in the SetDirty entry is the dirty state passed as true, carried in the flags field.
  const std::vector<HandlerCall> want = {call(Kind::SetDirty, 0, 0, 1),
                                         call(Kind::RestartComponent, 0, 0, vst3::kLatencyChanged)};
  EXPECT_EQ(handler->calls(), want);
  // One reference belongs to the test's own pointer and one to the wrapper; setting a null handler
  // below gives the second one back.
  EXPECT_EQ(handler->refCount(), 2u);

  tarnic::setComponentHandler(*w, nullptr);
  EXPECT_EQ(handler->refCount(), 1u);
}

TEST(ControllerCoreTest, UnknownHandlesGiveTheFailureValues) {
  // Zero is what a failed creation returns, and the large value is a number that no creation
  // handed out in this test.
  for (uintptr_t h : {uintptr_t(0), uintptr_t(1) << 40}) {
    SCOPED_TRACE(h);
    vst3::ParameterInfo info{};
    vst3::ProgramListInfo list{};
    vst3::String128 text{};
    // Non-zero starting values make an unwanted write visible: value and id must still be 0.25 and
    // 3 after their failing calls.
    double value = 0.25;
    uint32_t id = 3;
    EXPECT_EQ(tarnic::CoreEditControllerGetParameterCount(h), 0);
    EXPECT_EQ(tarnic::CoreEditControllerGetParameterInfo(h, 0, &info), 1);
    EXPECT_EQ(tarnic::CoreEditControllerGetParamStringByValue(h, 0, text, 0.5), 1);
    EXPECT_EQ(tarnic::CoreEditControllerGetParamValueByString(h, 0, text, &value), 1);
    EXPECT_EQ(value, 0.25);
    // With no parameter to consult, both conversions hand back their input unchanged, even 42,
    // which is outside the normalised range.
    EXPECT_EQ(tarnic::CoreEditControllerNormalizedParamToPlain(h, 0, 0.3), 0.3);
    EXPECT_EQ(tarnic::CoreEditControllerPlainParamToNormalized(h, 0, 42), 42);
    EXPECT_EQ(tarnic::CoreEditControllerGetParamNormalized(h, 0), 0);
    EXPECT_EQ(tarnic::CoreEditControllerSetParamNormalized(h, 0, 0.5), 1);
    EXPECT_EQ(tarnic::CoreEditControllerSetComponentHandler(h, nullptr), 1);
    EXPECT_EQ(tarnic::CoreEditControllerSetState(h, nullptr), 1);
    EXPECT_EQ(tarnic::CoreEditControllerGetState(h, nullptr), 1);
    EXPECT_EQ(tarnic::CoreEditControllerSetComponentState(h, nullptr), 1);
    EXPECT_EQ(tarnic::CoreFactoryProgramListCount(h), 0);
    EXPECT_EQ(tarnic::CoreFactoryProgramListInfo(h, &list), 1);
    EXPECT_EQ(tarnic::CoreFactoryProgramName(h, 0, 0, text), 1);
    EXPECT_EQ(tarnic::CoreHasMIDIControllerMapping(h), 0);
    EXPECT_EQ(tarnic::CoreGetMIDIControllerAssignment(h, 0, 0, 7, &id), 1);
    EXPECT_EQ(id, 3u);
  }
}

// --- program selection around process ---

class ProgramSwitchTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(driver.start(fullClassID().data(), {}));
    // Walks from the host's view to the test processor: the bridge object stores the core handle,
    // the handle gives the wrapper, and its implementation owns the processor. The cast yields
    // null if another class was started.
    proc = dynamic_cast<fullProcessor*>(
        tarnic::implOf(tarnic::getComponent(
                           reinterpret_cast<bridge::Component*>(driver.component())->coreComponent))
            ->processor.get());
    ASSERT_NE(proc, nullptr);
  }
  void TearDown() override { EXPECT_FALSE(driver.stop()); }

  // Three programs give two steps, so program 1 is sent as 0.5 and program 2 as 1.0.
  vst3::tresult select(int32_t program) {
    return driver.controller()->vtbl->setParamNormalized(driver.controller(), kSelectorID,
                                                         program / 2.0);
  }
  double selector() {
    return driver.controller()->vtbl->getParamNormalized(driver.controller(), kSelectorID);
  }

  host::Driver driver{factory()};
  fullProcessor* proc = nullptr;
};

TEST_F(ProgramSwitchTest, WhileStoppedTheSwitchIsImmediate) {
  // The driver comes out of start with processing on, which the following tests rely on, so the
  // stopped case has to turn it off first.
  ASSERT_FALSE(driver.setProcessing(false));
  EXPECT_EQ(select(1), vst3::kResultOk);
  EXPECT_EQ(proc->applied.items(), std::vector<int32_t>({1}));
  EXPECT_EQ(selector(), 0.5);
  EXPECT_EQ(select(1), vst3::kResultOk);  // the current program: nothing is called
  EXPECT_EQ(proc->applied.items(), std::vector<int32_t>({1}));
  EXPECT_EQ(
      driver.controller()->vtbl->setParamNormalized(driver.controller(), kSelectorID, std::nan("")),
      vst3::kResultFalse);
}

TEST_F(ProgramSwitchTest, WhileProcessingTheNextBlockSwitchesBeforeItsAudio) {
  EXPECT_EQ(select(2), vst3::kResultOk);
  EXPECT_TRUE(proc->applied.items().empty());
  // The selector still reads as program 0, because it reports the program in effect and not the
  // one waiting.
  EXPECT_EQ(selector(), 0.0);

  ASSERT_EQ(driver.process(64), vst3::kResultOk);
  EXPECT_EQ(proc->applied.items(), std::vector<int32_t>({2}));
  // Each audio call records how many programs had been applied by then. A 1 for the first block
  // means that the switch came before its audio.
  EXPECT_EQ(proc->audioSawApplied.items(), std::vector<int32_t>({1}));
  EXPECT_EQ(selector(), 1.0);

  ASSERT_EQ(driver.process(64), vst3::kResultOk);
  EXPECT_EQ(proc->applied.items(), std::vector<int32_t>({2}));
}

TEST_F(ProgramSwitchTest, HostChangeToTheSameProgramAppliesItOnce) {
  EXPECT_EQ(select(2), vst3::kResultOk);
  ASSERT_TRUE(driver.inputChanges().add(kSelectorID, 100, 1.0));
  ASSERT_EQ(driver.process(256), vst3::kResultOk);
  EXPECT_EQ(proc->applied.items(), std::vector<int32_t>({2}));
  // Applied by the host's change at offset 100, between the two sub-blocks.
  EXPECT_EQ(proc->blockLengths.items(), std::vector<int32_t>({100, 156}));
  // The first 100 samples ran with no program applied yet and the remaining 156 after the switch.
  // Applying the pending selection at the block start would have given 1 for both.
  EXPECT_EQ(proc->audioSawApplied.items(), std::vector<int32_t>({0, 1}));

  ASSERT_EQ(driver.process(256), vst3::kResultOk);
  EXPECT_EQ(proc->applied.items(), std::vector<int32_t>({2}));
}

TEST_F(ProgramSwitchTest, HostChoosingAnotherProgramDefersTheSelection) {
  EXPECT_EQ(select(2), vst3::kResultOk);
  // The host's 0.5 means program 1, so it disagrees with the waiting program 2. The host's choice
  // wins in this block, and the controller's selection is kept for the next one instead of being
  // lost.
  ASSERT_TRUE(driver.inputChanges().add(kSelectorID, 0, 0.5));
  ASSERT_EQ(driver.process(64), vst3::kResultOk);
  EXPECT_EQ(proc->applied.items(), std::vector<int32_t>({1}));
  ASSERT_EQ(driver.process(64), vst3::kResultOk);
  EXPECT_EQ(proc->applied.items(), std::vector<int32_t>({1, 2}));
  EXPECT_EQ(selector(), 1.0);
}

}  // namespace
}  // namespace controllertest
