/*
 * Calls a plug-in through its interface function tables and turns a failed step into a
 * support::Error naming that step. The component is the root object: the processor is queried from
 * it, and the controller is either another face of it or a second object made by the factory.
 * setupProcessing() builds the buffers, queues and lists and stores their addresses in data_,
 * which process() then passes along for each block. The flags initialized_,
 * controllerInitialized_, active_, processing_ and setUp_ record what has taken effect, so stop()
 * and the destructor undo just that.
 */
#include "host/driver.h"

#include <algorithm>
#include <cstring>

#include "host/memory_stream.h"
#include "support/format.h"

namespace host {

namespace {

bool allZero(const uint8_t* id) {
  for (int i = 0; i < 16; ++i) {
    if (id[i] != 0) return false;
  }
  return true;
}

}  // namespace

// The queues and lists get the default capacities here, so the accessors that dereference them
// work before setupProcessing() replaces them with ones sized from its config.
Driver::Driver(vst3::IPluginFactory* factory)
    : factory_(factory),
      app_(HostApplication::create()),
      handler_(ComponentHandler::create()),
      inChanges_(ParameterChanges::create(Config{}.maxParameterQueues, Config{}.maxPointsPerQueue)),
      outChanges_(
          ParameterChanges::create(Config{}.maxParameterQueues, Config{}.maxPointsPerQueue)),
      inEvents_(EventList::create(Config{}.maxEvents)),
      outEvents_(EventList::create(Config{}.maxEvents)) {}

// Errors are dropped, since a destructor has nobody to return them to; call stop() first to learn
// of them. After stop() the flags are false and the pointers empty, so nothing is undone twice.
Driver::~Driver() {
  if (processing_) setProcessing(false);
  if (active_) setActive(false);
  terminate();
  release();
}

support::Error Driver::fail(const char* step, vst3::tresult r) const {
  return support::errorf("host: %s failed (tresult %d)", step, r);
}

// Refuses to replace a live instance; release() or stop() has to come before a second call.
support::Error Driver::createInstance(const uint8_t classId[16]) {
  if (factory_ == nullptr || factory_->vtbl == nullptr) return support::errorf("host: no factory");
  if (component_) return support::errorf("host: the instance already exists");
  void* obj = nullptr;
  vst3::tresult r =
      factory_->vtbl->createInstance(factory_, classId, vst3::IComponent_iid.bytes, &obj);
  if (r != vst3::kResultOk || obj == nullptr) return fail("createInstance", r);
  component_ = ComPtr<vst3::IComponent>(static_cast<vst3::IComponent*>(obj));
  processor_ = ComPtr<vst3::IAudioProcessor>::query(component_.get(), vst3::IAudioProcessor_iid);
  if (!processor_) {
    // Dropping the component puts the driver back to having no instance, so createInstance() can
    // be called again with another class.
    component_.reset();
    return support::errorf("host: the class is not an audio processor");
  }
  return {};
}

support::Error Driver::initialize() {
  if (!component_) return support::errorf("host: no instance");
  vst3::tresult r = component_->vtbl->initialize(component_.get(), app_->unknown());
  if (r != vst3::kResultOk) return fail("initialize", r);
  // Set only on success, because terminate() uses it to decide whether the component is owed a
  // terminate call.
  initialized_ = true;
  return {};
}

// Tries the component itself first, then a separate class from the factory. It runs after
// initialize(), and a second call with a controller in place does nothing.
support::Error Driver::createController() {
  if (!component_) return support::errorf("host: no instance");
  if (controller_) return {};
  // With one object for both halves, controllerInitialized_ stays false: the component's own
  // initialize and terminate already cover it, and a second terminate would hit the same object
  // twice.
  controller_ = ComPtr<vst3::IEditController>::query(component_.get(), vst3::IEditController_iid);
  if (controller_) {
    separateController_ = false;
    return {};
  }
  uint8_t cid[16] = {};
  // No class id, or one of sixteen zero bytes, means the plug-in has no controller. controller_
  // stays null and the step succeeds; setComponentHandler() and loadState() accept that.
  if (component_->vtbl->getControllerClassId(component_.get(), cid) != vst3::kResultOk ||
      allZero(cid)) {
    return {};
  }
  void* obj = nullptr;
  vst3::tresult r =
      factory_->vtbl->createInstance(factory_, cid, vst3::IEditController_iid.bytes, &obj);
  if (r != vst3::kResultOk || obj == nullptr)
    return fail("createInstance of the edit controller", r);
  controller_ = ComPtr<vst3::IEditController>(static_cast<vst3::IEditController*>(obj));
  separateController_ = true;
  r = controller_->vtbl->initialize(controller_.get(), app_->unknown());
  if (r != vst3::kResultOk) {
    // A controller that failed to initialize is released without a terminate call, as
    // controllerInitialized_ is still false.
    controller_.reset();
    return fail("initialize of the edit controller", r);
  }
  controllerInitialized_ = true;
  // Hosts connect the two halves directly when both offer connection points.
  componentPoint_ =
      ComPtr<vst3::IConnectionPoint>::query(component_.get(), vst3::IConnectionPoint_iid);
  controllerPoint_ =
      ComPtr<vst3::IConnectionPoint>::query(controller_.get(), vst3::IConnectionPoint_iid);
  // Connection is all or nothing. Keeping both pointers or neither lets terminate() take their
  // presence as proof that there is a connection to undo.
  if (componentPoint_ && controllerPoint_) {
    componentPoint_->vtbl->connect(componentPoint_.get(), controllerPoint_.get());
    controllerPoint_->vtbl->connect(controllerPoint_.get(), componentPoint_.get());
  } else {
    componentPoint_.reset();
    controllerPoint_.reset();
  }
  // A new controller knows nothing of the component's values, so they are copied over through a
  // memory stream. A component that cannot give its state does not fail the step; the controller
  // then keeps its own defaults.
  ObjectRef<MemoryStream> state = MemoryStream::create();
  if (component_->vtbl->getState(component_.get(), state->stream()) == vst3::kResultOk) {
    // Writing left the stream position at the end; without the rewind the controller would find
    // nothing to read.
    state->stream()->vtbl->seek(state->stream(), 0, vst3::kIBSeekSet, nullptr);
    controller_->vtbl->setComponentState(controller_.get(), state->stream());
  }
  return {};
}

support::Error Driver::setComponentHandler() {
  if (!controller_) return {};
  vst3::tresult r = controller_->vtbl->setComponentHandler(controller_.get(), handler_->handler());
  if (r != vst3::kResultOk) return fail("setComponentHandler", r);
  return {};
}

support::Error Driver::setBusArrangements(const std::vector<vst3::SpeakerArrangement>& inputs,
                                          const std::vector<vst3::SpeakerArrangement>& outputs) {
  if (!processor_) return support::errorf("host: no instance");
  // The plug-in is handed local copies, so the caller's lists stay as they are. An empty list is
  // passed as null with a count of 0.
  std::vector<vst3::SpeakerArrangement> in(inputs), out(outputs);
  vst3::tresult r = processor_->vtbl->setBusArrangements(
      processor_.get(), in.empty() ? nullptr : in.data(), int32_t(in.size()),
      out.empty() ? nullptr : out.data(), int32_t(out.size()));
  if (r != vst3::kResultOk) return fail("setBusArrangements", r);
  return {};
}

// Collects the plug-in's own layouts, proposes stereo for the first bus in each direction, and
// goes back to the collected layouts if that is refused. Later buses, such as a side-chain, keep
// their own arrangement in both proposals.
support::Error Driver::setPreferredArrangements() {
  if (!processor_) return support::errorf("host: no instance");
  std::vector<vst3::SpeakerArrangement> own[2];
  for (vst3::BusDirection dir : {vst3::kInput, vst3::kOutput}) {
    int32_t n = component_->vtbl->getBusCount(component_.get(), vst3::kAudio, dir);
    for (int32_t i = 0; i < n; ++i) {
      vst3::SpeakerArrangement a = 0;
      if (processor_->vtbl->getBusArrangement(processor_.get(), dir, i, &a) != vst3::kResultOk) {
        vst3::BusInfo info{};
        component_->vtbl->getBusInfo(component_.get(), vst3::kAudio, dir, i, &info);
        // Without a reported arrangement, one speaker bit is set per channel: 2 channels give (1
        // << 2) - 1 = 3, 6 give 63. From 64 up all bits are set directly, because shifting a
        // 64-bit value by 64 is undefined.
        a = info.channelCount >= 64 ? ~0ull : (1ull << info.channelCount) - 1;
      }
      own[dir].push_back(a);
    }
  }
  std::vector<vst3::SpeakerArrangement> stereo[2] = {own[0], own[1]};
  for (auto& list : stereo) {
    if (!list.empty()) list[0] = vst3::SpeakerArr::kStereo;
  }
  // When the plug-in is already stereo the two proposals are equal, so only the second call is
  // made.
  if (stereo[0] != own[0] || stereo[1] != own[1]) {
    // An Error tests true when it holds a failure, so this returns when stereo was accepted.
    if (!setBusArrangements(stereo[0], stereo[1])) return {};
  }
  // A plug-in that keeps its own layout may still refuse to be told it.
  if (auto err = setBusArrangements(own[0], own[1]); err && (!own[0].empty() || !own[1].empty())) {
    return err;
  }
  return {};
}

support::Error Driver::activateBuses() {
  if (!component_) return support::errorf("host: no instance");
  for (vst3::BusDirection dir : {vst3::kInput, vst3::kOutput}) {
    int32_t n = component_->vtbl->getBusCount(component_.get(), vst3::kAudio, dir);
    for (int32_t i = 0; i < n; ++i) {
      vst3::tresult r = component_->vtbl->activateBus(component_.get(), vst3::kAudio, dir, i, 1);
      if (r != vst3::kResultOk) return fail("activateBus", r);
    }
  }
  // The result is ignored here, so a plug-in that refuses its event bus can still run its audio,
  // whereas a refused audio bus ends the step.
  if (component_->vtbl->getBusCount(component_.get(), vst3::kEvent, vst3::kInput) > 0) {
    component_->vtbl->activateBus(component_.get(), vst3::kEvent, vst3::kInput, 0, 1);
  }
  return {};
}

// Builds the sample storage and the matching plug-in records for one direction. Each record points
// into bus.pointers, which in turn points into bus.channels, so none of these vectors may be
// resized while data_ is in use.
support::Error Driver::allocateBuses(vst3::BusDirection dir, std::vector<Bus>& buses,
                                     std::vector<vst3::AudioBusBuffers>& records) {
  int32_t n = component_->vtbl->getBusCount(component_.get(), vst3::kAudio, dir);
  // Both vectors get their final size before any address is taken. A negative bus count is treated
  // as zero.
  buses.assign(size_t(std::max(n, 0)), Bus{});
  records.assign(buses.size(), vst3::AudioBusBuffers{});
  for (int32_t i = 0; i < n; ++i) {
    vst3::BusInfo info{};
    vst3::tresult r = component_->vtbl->getBusInfo(component_.get(), vst3::kAudio, dir, i, &info);
    if (r != vst3::kResultOk) return fail("getBusInfo", r);
    // Checked before the count becomes a size_t, where a negative value would turn into an
    // enormous allocation.
    if (info.channelCount < 0 || info.channelCount > 64) {
      return support::errorf("host: bus %d reports %d channels", i, info.channelCount);
    }
    Bus& bus = buses[size_t(i)];
    bus.channels.assign(size_t(info.channelCount),
                        std::vector<float>(size_t(config_.maxBlock), 0.0f));
    for (auto& ch : bus.channels) bus.pointers.push_back(ch.data());
    records[size_t(i)].numChannels = info.channelCount;
    records[size_t(i)].silenceFlags = 0;
    records[size_t(i)].channelBuffers32 = bus.pointers.empty() ? nullptr : bus.pointers.data();
  }
  return {};
}

// Bus counts and channel counts are read here and fix the buffer layout, so arrangements must be
// settled first and a later change needs another call.
support::Error Driver::setupProcessing(const Config& config) {
  if (!processor_) return support::errorf("host: no instance");
  if (config.maxBlock <= 0 || config.sampleRate <= 0)
    return support::errorf("host: bad process setup");
  // Has to precede allocateBuses(), which takes the channel length from config_.maxBlock.
  config_ = config;
  if (processor_->vtbl->canProcessSampleSize(processor_.get(), vst3::kSample32) !=
      vst3::kResultTrue) {
    return support::errorf("host: the plug-in cannot process 32-bit samples");
  }
  vst3::ProcessSetup setup{config.processMode, vst3::kSample32, config.maxBlock, config.sampleRate};
  vst3::tresult r = processor_->vtbl->setupProcessing(processor_.get(), &setup);
  if (r != vst3::kResultOk) return fail("setupProcessing", r);

  if (auto err = allocateBuses(vst3::kInput, inputs_, inputRecords_)) return err;
  if (auto err = allocateBuses(vst3::kOutput, outputs_, outputRecords_)) return err;
  // These replace the earlier objects; a reference taken from inputChanges() or inputEvents()
  // before this point no longer names what process() uses.
  inChanges_ = ParameterChanges::create(config.maxParameterQueues, config.maxPointsPerQueue);
  outChanges_ = ParameterChanges::create(config.maxParameterQueues, config.maxPointsPerQueue);
  inEvents_ = EventList::create(config.maxEvents);
  outEvents_ = EventList::create(config.maxEvents);
  transport_.setSampleRate(config.sampleRate);

  // Filled last because it holds raw addresses: the record vectors and the queues above must have
  // reached their final place.
  data_ = vst3::ProcessData{};
  data_.processMode = config.processMode;
  data_.symbolicSampleSize = vst3::kSample32;
  data_.numInputs = int32_t(inputRecords_.size());
  data_.numOutputs = int32_t(outputRecords_.size());
  data_.inputs = inputRecords_.empty() ? nullptr : inputRecords_.data();
  data_.outputs = outputRecords_.empty() ? nullptr : outputRecords_.data();
  data_.inputParameterChanges = inChanges_->changes();
  data_.outputParameterChanges = outChanges_->changes();
  data_.inputEvents = inEvents_->list();
  data_.outputEvents = outEvents_->list();
  data_.processContext = transport_.context();
  setUp_ = true;
  return {};
}

support::Error Driver::setActive(bool state) {
  if (!component_) return support::errorf("host: no instance");
  vst3::tresult r = component_->vtbl->setActive(component_.get(), state ? 1 : 0);
  if (r != vst3::kResultOk) return fail(state ? "setActive(true)" : "setActive(false)", r);
  // Changed only on success, so after a failed deactivation the driver still counts the plug-in as
  // active.
  active_ = state;
  return {};
}

support::Error Driver::setProcessing(bool state) {
  if (!processor_) return support::errorf("host: no instance");
  vst3::tresult r = processor_->vtbl->setProcessing(processor_.get(), state ? 1 : 0);
  // Many plug-ins answer kNotImplemented here; that is not a failure.
  if (r != vst3::kResultOk && r != vst3::kNotImplemented) {
    return fail(state ? "setProcessing(true)" : "setProcessing(false)", r);
  }
  processing_ = state;
  return {};
}

// Needs a successful setupProcessing(), but does not check active_ or processing_; keeping that
// order is up to the caller.
vst3::tresult Driver::process(int32_t numSamples) {
  // Buffers hold maxBlock samples per channel, so with 512 a call for 512 passes while 0 and 513
  // are rejected. A rejected call leaves queues and transport untouched.
  if (!processor_ || !setUp_ || numSamples <= 0 || numSamples > config_.maxBlock) {
    return vst3::kInvalidArgument;
  }
  data_.numSamples = numSamples;
  // The plug-in may write these flags, so marks left from the previous block must not describe the
  // new one.
  for (auto& rec : inputRecords_) rec.silenceFlags = 0;
  for (auto& rec : outputRecords_) rec.silenceFlags = 0;
  vst3::tresult r = processor_->vtbl->process(processor_.get(), &data_);
  inChanges_->clear();
  outChanges_->clear();
  inEvents_->clear();
  outEvents_->clear();
  // Time moves on even when the plug-in reports an error, keeping the transport in step with the
  // blocks requested.
  transport_.advance(numSamples);
  return r;
}

// Ends the controller before the component, goes on after a failure and returns the first error.
// Each flag is cleared whatever the result, so a repeated call does not terminate the same object
// again.
support::Error Driver::terminate() {
  support::Error first;
  if (controllerInitialized_ && controller_) {
    if (componentPoint_ && controllerPoint_) {
      // Must happen while both halves are still initialized and referenced, mirroring the two
      // connect calls in createController().
      componentPoint_->vtbl->disconnect(componentPoint_.get(), controllerPoint_.get());
      controllerPoint_->vtbl->disconnect(controllerPoint_.get(), componentPoint_.get());
    }
    componentPoint_.reset();
    controllerPoint_.reset();
    vst3::tresult r = controller_->vtbl->terminate(controller_.get());
    controllerInitialized_ = false;
    if (r != vst3::kResultOk) first = fail("terminate of the edit controller", r);
  }
  if (initialized_ && component_) {
    vst3::tresult r = component_->vtbl->terminate(component_.get());
    initialized_ = false;
    if (r != vst3::kResultOk && !first) first = fail("terminate", r);
  }
  return first;
}

// Makes no terminate call itself, so terminate() belongs before it. The sample buffers stay
// allocated, and busCount() and buffer() go on answering from them.
void Driver::release() {
  componentPoint_.reset();
  controllerPoint_.reset();
  controller_.reset();
  processor_.reset();
  component_.reset();
  separateController_ = false;
  active_ = processing_ = setUp_ = false;
  data_ = vst3::ProcessData{};
}

// Stops at the first error and leaves the completed steps in effect. Call stop() before trying
// again, since createInstance() refuses while the component exists.
support::Error Driver::prepare(const uint8_t classId[16]) {
  if (auto err = createInstance(classId)) return err;
  if (auto err = initialize()) return err;
  if (auto err = createController()) return err;
  if (auto err = setComponentHandler()) return err;
  if (auto err = setPreferredArrangements()) return err;
  return activateBuses();
}

support::Error Driver::start(const uint8_t classId[16], const Config& config) {
  if (auto err = prepare(classId)) return err;
  if (auto err = setupProcessing(config)) return err;
  if (auto err = setActive(true)) return err;
  return setProcessing(true);
}

// Runs the whole way down even if a step fails, because the references must be dropped in any
// case; later errors are discarded in favour of the first.
support::Error Driver::stop() {
  support::Error first;
  auto keep = [&](support::Error err) {
    if (err && !first) first = err;
  };
  if (processing_) keep(setProcessing(false));
  if (active_) keep(setActive(false));
  keep(terminate());
  release();
  return first;
}

support::Error Driver::saveState(vst3::IBStream* stream) {
  if (!component_) return support::errorf("host: no instance");
  vst3::tresult r = component_->vtbl->getState(component_.get(), stream);
  if (r != vst3::kResultOk) return fail("getState", r);
  return {};
}

support::Error Driver::loadState(vst3::IBStream* stream) {
  if (!component_) return support::errorf("host: no instance");
  if (stream == nullptr || stream->vtbl == nullptr) return support::errorf("host: no state stream");
  int64_t start = 0;
  // Noted before setState moves the position. The start need not be 0, since the state may sit
  // inside a larger stream.
  bool canRewind = stream->vtbl->tell(stream, &start) == vst3::kResultOk;
  vst3::tresult r = component_->vtbl->setState(component_.get(), stream);
  if (r != vst3::kResultOk) return fail("setState", r);
  // A controller that shares the component's object has just received the state through setState.
  // Only a separate one needs a second reading, and only then does a stream that cannot rewind
  // become an error.
  if (separateController_ && controller_) {
    if (!canRewind ||
        stream->vtbl->seek(stream, start, vst3::kIBSeekSet, nullptr) != vst3::kResultOk) {
      return support::errorf("host: cannot rewind the state for the edit controller");
    }
    r = controller_->vtbl->setComponentState(controller_.get(), stream);
    if (r != vst3::kResultOk) return fail("setComponentState", r);
  }
  return {};
}

// Counts the buses allocated by the last setupProcessing() rather than asking the plug-in, so it
// is 0 until then.
int32_t Driver::busCount(vst3::BusDirection dir) const {
  return int32_t(dir == vst3::kInput ? inputs_.size() : outputs_.size());
}

int32_t Driver::channelCount(vst3::BusDirection dir, int32_t bus) const {
  const auto& buses = dir == vst3::kInput ? inputs_ : outputs_;
  if (bus < 0 || size_t(bus) >= buses.size()) return 0;
  return int32_t(buses[size_t(bus)].channels.size());
}

// The pointer stays valid until setupProcessing() allocates again or the driver is destroyed.
float* Driver::buffer(vst3::BusDirection dir, int32_t bus, int32_t channel) {
  auto& buses = dir == vst3::kInput ? inputs_ : outputs_;
  if (bus < 0 || size_t(bus) >= buses.size()) return nullptr;
  auto& chans = buses[size_t(bus)].channels;
  if (channel < 0 || size_t(channel) >= chans.size()) return nullptr;
  return chans[size_t(channel)].data();
}

void Driver::clearBuffers(vst3::BusDirection dir) {
  for (auto& bus : dir == vst3::kInput ? inputs_ : outputs_) {
    for (auto& ch : bus.channels) std::fill(ch.begin(), ch.end(), 0.0f);
  }
}

uint32_t Driver::tailSamples() const {
  return processor_ ? processor_->vtbl->getTailSamples(processor_.get()) : 0;
}

uint32_t Driver::latencySamples() const {
  return processor_ ? processor_->vtbl->getLatencySamples(processor_.get()) : 0;
}

}  // namespace host
