// The component object's faces, the shared count, constant answers, buses,
// arrangements and lifecycle calls, on test classes linked into this binary.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "bridge/component_object.h"
#include "framework/param/registry.h"
#include "host/memory_stream.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/handles.h"
#include "tests/component/component_fixture.h"
#include "vst3/controller_interfaces.h"

namespace comptest {
namespace {

// Asks any face for another one. The result carries a reference that the caller must release. The
// out pointer starts at a non-null dummy, so a null result proves that queryInterface wrote the
// null itself and did not just leave the variable alone.
template <class I>
I* query(void* obj, const vst3::Iid& iid, vst3::tresult* result = nullptr) {
  // The cast from void* holds because each interface begins with a vtable pointer whose first
  // entries are those of FUnknown. The same goes for addRef and release below.
  auto* u = static_cast<vst3::FUnknown*>(obj);
  void* out = reinterpret_cast<void*>(0x1);
  vst3::tresult r = u->vtbl->queryInterface(u, iid.bytes, &out);
  if (result) *result = r;
  return static_cast<I*>(out);
}

uint32_t addRef(void* obj) {
  auto* u = static_cast<vst3::FUnknown*>(obj);
  return u->vtbl->addRef(u);
}
uint32_t release(void* obj) {
  auto* u = static_cast<vst3::FUnknown*>(obj);
  return u->vtbl->release(u);
}

// Follows one count through four pointers to the same object. It stands at 1 after creation and at
// 4 after the queries, moves 5, 4, 5 through three different faces, then falls 4, 3, 2, 1, 0. A
// face with a count of its own would break the sequence at once.
TEST(ComponentFaces, FacesShareOneCountAndTheLastReleaseEndsTheInstanceOnce) {
  const classes& ids = registerTestClasses();
  vst3::IComponent* comp = tarnic::CoreCreateInstance(ids.events.data());
  ASSERT_NE(comp, nullptr);
  // The handle is read while the object is alive and kept as a plain value, so it can still be
  // looked up after the last release, when comp must no longer be touched.
  tarnic::Handle h = reinterpret_cast<bridge::Component*>(comp)->coreComponent;
  ASSERT_NE(tarnic::getComponent(h), nullptr);

  // Each query starts from the face the previous one returned, so the chain also checks that the
  // secondary faces can answer queries and lead back to the component.
  auto* ec = query<vst3::IEditController>(comp, vst3::IEditController_iid);
  auto* ap = query<vst3::IAudioProcessor>(ec, vst3::IAudioProcessor_iid);
  auto* back = query<vst3::IComponent>(ap, vst3::IComponent_iid);
  EXPECT_EQ(static_cast<void*>(back), static_cast<void*>(comp));
  EXPECT_NE(static_cast<void*>(ec), static_cast<void*>(comp));
  EXPECT_NE(static_cast<void*>(ap), static_cast<void*>(comp));
  EXPECT_NE(static_cast<void*>(ap), static_cast<void*>(ec));
  // 1 (creation) + 3 queries; every face moves the same count.
  EXPECT_EQ(addRef(ap), 5u);
  EXPECT_EQ(release(ec), 4u);
  EXPECT_EQ(addRef(comp), 5u);

  // The counter covers all recorders in the process and other tests add to it, so only the
  // difference is checked.
  int before = totalTerminations();
  EXPECT_EQ(release(comp), 4u);
  EXPECT_EQ(release(back), 3u);
  EXPECT_EQ(release(ap), 2u);
  EXPECT_EQ(release(ap), 1u);
  // With one reference left the handle must still resolve; the release after it takes the count to
  // 0 and removes the instance.
  EXPECT_NE(tarnic::getComponent(h), nullptr);
  EXPECT_EQ(release(comp), 0u);
  EXPECT_EQ(tarnic::getComponent(h), nullptr) << "the last reference ends the instance";
  EXPECT_EQ(totalTerminations(), before + 1) << "core told exactly once";
}

// Whether IUnitInfo and IMidiMapping are offered depends on the processor: plainProcessor has
// neither programs nor a mapper, while the events class is a recorder, which answers for MIDI
// mapping.
TEST(ComponentFaces, ConditionalFacesAndUnknownIids) {
  const classes& ids = registerTestClasses();
  instance plain(ids.plain), mapper(ids.events);
  struct {
    const char* what;
    vst3::IComponent* comp;
    const vst3::Iid* iid;
    bool answered;
  } cases[] = {
      {"no programs: no unit info", plain.comp, &vst3::IUnitInfo_iid, false},
      {"no mapper: no MIDI mapping", plain.comp, &vst3::IMidiMapping_iid, false},
      {"mapper: MIDI mapping", mapper.comp, &vst3::IMidiMapping_iid, true},
      {"unrelated interface", plain.comp, &vst3::IConnectionPoint_iid, false},
      {"FUnknown", plain.comp, &vst3::FUnknown_iid, true},
      {"IPluginBase", plain.comp, &vst3::IPluginBase_iid, true},
  };
  for (const auto& c : cases) {
    vst3::tresult r = 0;
    void* face = query<void>(c.comp, *c.iid, &r);
    if (c.answered) {
      EXPECT_EQ(r, vst3::kResultOk) << c.what;
      ASSERT_NE(face, nullptr) << c.what;
      // A successful query added a reference. Without this release the count would not reach 0 in
      // the destructor of the instance.
      release(face);
    } else {
      EXPECT_EQ(r, vst3::kNoInterface) << c.what;
      EXPECT_EQ(face, nullptr) << c.what;
    }
  }
  // A null iid is an invalid argument, a different answer from the kNoInterface given for an iid
  // that is merely unknown.
  void* out = nullptr;
  EXPECT_EQ(plain.comp->vtbl->queryInterface(plain.comp, nullptr, &out), vst3::kInvalidArgument);
}

TEST(ComponentFaces, ConstantAnswers) {
  instance in(registerTestClasses().plain);
  // Filled with a pattern that is not zero, so an untouched buffer can be told from one that was
  // cleared.
  uint8_t cid[16];
  std::memset(cid, 0xAB, sizeof(cid));
  EXPECT_EQ(in.comp->vtbl->getControllerClassId(in.comp, cid), vst3::kNotImplemented);
  for (uint8_t b : cid) EXPECT_EQ(b, 0xAB) << "buffer left as it was";
  vst3::RoutingInfo a{}, b{};
  EXPECT_EQ(in.comp->vtbl->getRoutingInfo(in.comp, &a, &b), vst3::kNotImplemented);
  // The instance itself has not been initialized here: the controller's initialize and terminate
  // answer ok on their own.
  EXPECT_EQ(in.ctrl->vtbl->initialize(in.ctrl, nullptr), vst3::kResultOk);
  EXPECT_EQ(in.ctrl->vtbl->terminate(in.ctrl), vst3::kResultOk);
  EXPECT_EQ(in.ctrl->vtbl->createView(in.ctrl, "other"), nullptr);
  EXPECT_EQ(in.ctrl->vtbl->createView(in.ctrl, nullptr), nullptr);
  std::memset(cid, 0xAB, sizeof(cid));
  // The core entry and the component's face differ on purpose in this check: the face reports
  // kNotImplemented and leaves the buffer alone, the entry returns nothing and clears it.
  tarnic::CoreComponentGetControllerClassId(in.handle, cid);
  for (uint8_t x : cid) EXPECT_EQ(x, 0) << "the core entry writes 16 zero bytes";
}

// Bus counts, infos and arrangements are all read before initialize is called, so they must be
// available on a freshly created instance.
TEST(ComponentBuses, CountsInfoAndArrangements) {
  const classes& ids = registerTestClasses();
  instance plain(ids.plain), events(ids.events), aux(ids.aux);
  // A media type that does not exist, such as 2, has 0 buses; getBusCount has no other way to
  // refuse. The aux class counts 2 audio inputs, the main one and the side input.
  struct {
    instance* in;
    int32_t type, dir, count;
  } counts[] = {
      {&plain, vst3::kAudio, vst3::kInput, 1},  {&plain, vst3::kAudio, vst3::kOutput, 1},
      {&plain, vst3::kEvent, vst3::kInput, 0},  {&plain, 2, vst3::kInput, 0},
      {&events, vst3::kEvent, vst3::kInput, 1}, {&events, vst3::kEvent, vst3::kOutput, 1},
      {&aux, vst3::kAudio, vst3::kInput, 2},
  };
  for (const auto& c : counts) {
    EXPECT_EQ(c.in->comp->vtbl->getBusCount(c.in->comp, c.type, c.dir), c.count)
        << "type " << c.type << " dir " << c.dir;
  }

  vst3::BusInfo info{};
  ASSERT_EQ(plain.comp->vtbl->getBusInfo(plain.comp, vst3::kAudio, vst3::kOutput, 0, &info), 0);
  EXPECT_EQ(info.mediaType, vst3::kAudio);
  EXPECT_EQ(info.direction, vst3::kOutput);
  EXPECT_EQ(info.channelCount, 2);
  EXPECT_EQ(std::u16string(info.name), u"Stereo Out");
  EXPECT_EQ(info.busType, vst3::kMain);
  EXPECT_EQ(info.flags, vst3::BusInfo::kDefaultActive);
  // Index 1 is one past the only input bus, and a null info is refused even though index 0 exists.
  EXPECT_EQ(plain.comp->vtbl->getBusInfo(plain.comp, vst3::kAudio, vst3::kInput, 1, &info), 1);
  EXPECT_EQ(plain.comp->vtbl->getBusInfo(plain.comp, vst3::kAudio, vst3::kInput, 0, nullptr), 1);

  uint64_t arr = 0;
  EXPECT_EQ(plain.audio->vtbl->getBusArrangement(plain.audio, vst3::kInput, 0, &arr), 0);
  // One bit per speaker: 0x3 sets the lowest two, left and right.
  EXPECT_EQ(arr, 0x3u);
  EXPECT_EQ(plain.audio->vtbl->getBusArrangement(plain.audio, vst3::kOutput, 0, &arr), 0);
  EXPECT_EQ(arr, 0x3u);
  EXPECT_EQ(plain.audio->vtbl->getBusArrangement(plain.audio, vst3::kOutput, 1, &arr), 1);

  uint64_t stereo[2] = {0x3, 0x3}, mono[1] = {0x80000};
  // An arrangement is accepted only when its counts match the buses of the class and its arrays
  // are present. Two inputs therefore fail on the plain class and pass on the aux class. The rows
  // with a negative count and a null array must be refused before any element is read.
  struct {
    const char* what;
    instance* in;
    uint64_t* ins;
    int32_t numIns;
    uint64_t* outs;
    int32_t numOuts;
    vst3::tresult want;
  } arrangements[] = {
      {"stereo in, stereo out", &plain, stereo, 1, stereo, 1, 0},
      {"mono input", &plain, mono, 1, stereo, 1, 1},
      {"two inputs", &plain, stereo, 2, stereo, 1, 1},
      {"no output", &plain, stereo, 1, stereo, 0, 1},
      {"negative count", &plain, stereo, -1, stereo, 1, 1},
      {"null array", &plain, nullptr, 1, stereo, 1, 1},
      {"main and aux inputs", &aux, stereo, 2, stereo, 1, 0},
  };
  for (const auto& a : arrangements) {
    EXPECT_EQ(
        a.in->audio->vtbl->setBusArrangements(a.in->audio, a.ins, a.numIns, a.outs, a.numOuts),
        a.want)
        << a.what;
  }
}

// There are two views of a bus: getBusInfo reports the declared default, while the core's bus list
// keeps the live state that activateBus changes.
TEST(ComponentLifecycle, BusActivationNeedsInitializeAndNeverChangesTheReportedFlag) {
  instance in(registerTestClasses().plain);
  EXPECT_EQ(in.comp->vtbl->activateBus(in.comp, vst3::kAudio, vst3::kInput, 0, 0), 1)
      << "before initialize: bus not found";
  ASSERT_EQ(in.comp->vtbl->initialize(in.comp, nullptr), 0);
  EXPECT_EQ(in.comp->vtbl->activateBus(in.comp, vst3::kAudio, vst3::kInput, 0, 0), 0);
  // Both a missing index and an unknown media type are refused once the buses exist.
  EXPECT_EQ(in.comp->vtbl->activateBus(in.comp, vst3::kAudio, vst3::kInput, 3, 1), 1);
  EXPECT_EQ(in.comp->vtbl->activateBus(in.comp, 7, vst3::kInput, 0, 1), 1);

  vst3::BusInfo info{};
  ASSERT_EQ(in.comp->vtbl->getBusInfo(in.comp, vst3::kAudio, vst3::kInput, 0, &info), 0);
  EXPECT_EQ(info.flags, vst3::BusInfo::kDefaultActive);
  // The bus was switched off above, so the live entry is inactive although the host still sees
  // kDefaultActive.
  auto live = in.core()->buses()->GetBusInfo(bus::MediaType::Audio, bus::Direction::Input, 0);
  ASSERT_TRUE(live.has_value());
  EXPECT_FALSE(live->IsActive);
}

// Follows the process context through its life: setup creates it with room for as many changes as
// the block has samples (256 here), a block fills it, and setActive(0) empties it.
TEST(ComponentLifecycle, SampleSizesSetupAndSetActive) {
  instance in(registerTestClasses().events);
  EXPECT_EQ(in.audio->vtbl->canProcessSampleSize(in.audio, vst3::kSample32), 0);
  EXPECT_EQ(in.audio->vtbl->canProcessSampleSize(in.audio, vst3::kSample64), 1);
  EXPECT_EQ(in.audio->vtbl->setupProcessing(in.audio, nullptr), 1);

  in.start(256);
  EXPECT_EQ(in.context()->ChangeCapacity(), 256);
  process::Context* first = in.context();
  // 0 is not a usable block size. The setup still succeeds and builds its context from the 256 set
  // by start.
  ASSERT_EQ(in.setup(0), 0);
  EXPECT_NE(in.context(), first) << "every setup publishes a fresh context";
  EXPECT_EQ(in.context()->ChangeCapacity(), 256) << "a non-positive block size keeps the old one";

  // Deactivation clears what the last block left in the context.
  stereoBlock block(256);
  fakeChanges changes;
  // Two different parameters, so the two changes are counted separately.
  changes.add(0, 10, 0.5);
  changes.add(1, 20, 0.5);
  fakeEvents notes;
  notes.noteOn(200, 0, 60, 0.5f);
  ASSERT_EQ(in.process(block, 256, changes.get(), notes.get()), 0);
  // The context keeps the last block's data after process returns; these checks show there is
  // something to clear before the deactivation.
  EXPECT_EQ(in.context()->ChangeCount(), 2);
  EXPECT_EQ(in.context()->Events().Input().Size(), 1u);
  ASSERT_EQ(in.comp->vtbl->setActive(in.comp, 0), 0);
  EXPECT_EQ(in.context()->ChangeCount(), 0);
  EXPECT_EQ(in.context()->CoalescedCount(), 0);
  EXPECT_EQ(in.context()->DroppedCount(), 0);
  EXPECT_TRUE(in.context()->Events().Input().Empty());
  EXPECT_TRUE(in.context()->Events().Output().Empty());
}

// The fault: a 64-bit setup was accepted, and then every process call of
// the session failed. A refused setup changes nothing: the previous one
// stays in force and processing goes on with it.
TEST(ComponentLifecycle, SetupProcessingRefusesSampleSizesProcessCannotRun) {
  instance in(registerTestClasses().events);
  // Sizes that are refused before any valid setup: 64-bit, and two values that name no sample size
  // at all.
  for (int32_t size : {vst3::kSample64, 2, -1}) {
    vst3::ProcessSetup s{vst3::kRealtime, size, 512, 96000};
    EXPECT_EQ(in.audio->vtbl->setupProcessing(in.audio, &s), 1) << "sample size " << size;
  }
  in.start(256);
  process::Context* ctx = in.context();
  // Block size and rate both differ from the values in force, 256 and 48000, so a setup applied
  // only in part before the refusal would show in the checks below.
  vst3::ProcessSetup s64{vst3::kRealtime, vst3::kSample64, 1024, 96000};
  EXPECT_EQ(in.audio->vtbl->setupProcessing(in.audio, &s64), 1);
  EXPECT_EQ(in.context(), ctx);
  EXPECT_EQ(in.context()->ChangeCapacity(), 256);
  EXPECT_EQ(in.core()->maxBlockSize, 256);
  // The core keeps the rate as the bit pattern of a double in an atomic integer, hence the cast
  // back.
  EXPECT_EQ(std::bit_cast<double>(in.core()->sampleRateBits.load()), 48000.0);
  stereoBlock block(256);
  EXPECT_EQ(in.process(block, 256), 0);
}

TEST(ComponentLifecycle, TerminateRunsOnceAndRetriesAfterAFailure) {
  instance in(registerTestClasses().events);
  // Fetched right after the instance is created, since the next recorder to be created replaces
  // it.
  recorder* rec = lastRecorder();
  rec->failTerminate = true;
  // Two refused calls both reach the processor, giving 2. The third succeeds and gives 3; the
  // fourth answers ok without calling the processor again, so the number stays at 3.
  EXPECT_EQ(in.comp->vtbl->terminate(in.comp), 1);
  EXPECT_EQ(in.comp->vtbl->terminate(in.comp), 1);
  EXPECT_EQ(rec->terminateCalls, 2) << "a failed terminate is tried again";
  rec->failTerminate = false;
  EXPECT_EQ(in.comp->vtbl->terminate(in.comp), 0);
  EXPECT_EQ(in.comp->vtbl->terminate(in.comp), 0);
  EXPECT_EQ(rec->terminateCalls, 3);
}

// Saves from one instance and loads into another of the same class. Parameter 1 is left at its
// default and must come through as well.
TEST(ComponentState, GetStateThenSetStateOnAFreshInstance) {
  const classes& ids = registerTestClasses();
  auto saved = host::MemoryStream::create();
  instance a(ids.events);
  a.core()->registry()->Get(0)->SetNormalized(0.3);
  // 1/3 has no exact binary form, so the exact comparison below fails if the state rounds the
  // value on its way.
  a.core()->registry()->Get(2)->SetNormalized(1.0 / 3.0);
  ASSERT_EQ(a.comp->vtbl->getState(a.comp, saved->stream()), 0);
  EXPECT_EQ(a.comp->vtbl->getState(a.comp, nullptr), 1);

  instance b(ids.events);
  auto in = host::MemoryStream::create(saved->data());
  ASSERT_EQ(b.comp->vtbl->setState(b.comp, in->stream()), 0);
  for (uint32_t id = 0; id < 3; ++id) {
    EXPECT_EQ(b.core()->registry()->Get(id)->GetNormalized(),
              a.core()->registry()->Get(id)->GetNormalized())
        << "parameter " << id;
  }
  // An empty stream holds no state to load, so setState fails just as it does for a null stream.
  auto empty = host::MemoryStream::create();
  EXPECT_EQ(b.comp->vtbl->setState(b.comp, empty->stream()), 1);
  EXPECT_EQ(b.comp->vtbl->setState(b.comp, nullptr), 1);
}

// The core entries take a bare handle and must look it up on each call. None of them may crash or
// report success when the lookup finds nothing.
TEST(ComponentEntries, ReleasedHandlesFail) {
  tarnic::Handle released;
  {
    // The instance drops its last reference at the end of this scope; the number kept in released
    // then refers to nothing.
    instance in(registerTestClasses().plain);
    released = in.handle;
  }
  // Three ways to miss: zero, a handle that was valid a moment ago, and a large number, 1 << 40.
  for (tarnic::Handle h : {tarnic::Handle(0), released, tarnic::Handle(1) << 40}) {
    SCOPED_TRACE(h);
    vst3::BusInfo info{};
    uint64_t arr = 0, stereo = 0x3;
    // The setup, the stereo arrangement and the stream are well formed, so a refusal comes from
    // the handle and not from the other arguments.
    vst3::ProcessSetup setup{0, 0, 512, 48000};
    vst3::ProcessData data{};
    auto stream = host::MemoryStream::create();
    EXPECT_EQ(tarnic::CoreComponentInitialize(h, nullptr), 1);
    EXPECT_EQ(tarnic::CoreComponentTerminate(h), 1);
    EXPECT_EQ(tarnic::CoreComponentSetIoMode(h, 0), 1);
    // The entries that return a quantity have no error code to give, so bus count, latency and
    // tail come back as 0.
    EXPECT_EQ(tarnic::CoreComponentGetBusCount(h, 0, 0), 0);
    EXPECT_EQ(tarnic::CoreComponentGetBusInfo(h, 0, 0, 0, &info), 1);
    EXPECT_EQ(tarnic::CoreComponentActivateBus(h, 0, 0, 0, true), 1);
    EXPECT_EQ(tarnic::CoreComponentSetActive(h, true), 1);
    EXPECT_EQ(tarnic::CoreComponentSetState(h, stream->stream()), 1);
    EXPECT_EQ(tarnic::CoreComponentGetState(h, stream->stream()), 1);
    EXPECT_TRUE(stream->data().empty()) << "nothing written for an unknown handle";
    EXPECT_EQ(tarnic::CoreAudioSetBusArrangements(h, &stereo, 1, &stereo, 1), 1);
    EXPECT_EQ(tarnic::CoreAudioGetBusArrangement(h, 0, 0, &arr), 1);
    EXPECT_EQ(tarnic::CoreAudioCanProcessSampleSize(h, 0), 1);
    EXPECT_EQ(tarnic::CoreAudioGetLatencySamples(h), 0u);
    EXPECT_EQ(tarnic::CoreAudioGetTailSamples(h), 0u);
    EXPECT_EQ(tarnic::CoreAudioSetupProcessing(h, &setup), 1);
    EXPECT_EQ(tarnic::CoreAudioSetProcessing(h, true), 1);
    EXPECT_EQ(tarnic::CoreAudioProcess(h, &data), 1);
    uint8_t cid[16];
    // The pattern matters here: a live handle gets 16 zero bytes from this entry, an unknown one
    // must leave 0xAB in place.
    std::memset(cid, 0xAB, sizeof(cid));
    tarnic::CoreComponentGetControllerClassId(h, cid);
    for (uint8_t b : cid) EXPECT_EQ(b, 0xAB) << "an unknown handle writes nothing";
  }
}

}  // namespace
}  // namespace comptest
