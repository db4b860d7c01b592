// componentImpl: creation, lifecycle, buses and arrangements. The audio path
// is in audio_path.cpp, the state calls in component_state.cpp.
#include "tarnic/component/component_impl.h"

#include <bit>
#include <limits>

#include "framework/bus/configuration.h"
#include "framework/param/registry.h"
#include "framework/process/process_context.h"
#include "support/format.h"
#include "support/utf16.h"
#include "tarnic/audio/audio_state.h"
#include "tarnic/controller/factory_programs.h"
#include "tarnic/format_layer/core_errors.h"
#include "tarnic/instances/host_call_trace.h"
#include "vst3/component_interfaces.h"

namespace tarnic {

namespace {

// Plain casts without a range check. They rely on the bus enums using the same numbers as the VST3
// ones, with 0 for input and 1 for output; renumbering either side would silently swap buses.
bus::MediaType mediaOf(int32_t type) { return static_cast<bus::MediaType>(type); }
bus::Direction directionOf(int32_t dir) { return static_cast<bus::Direction>(dir); }

}  // namespace

// Touches the audio path's error values so they exist before process runs.
void prepareAudioErrors();

componentImpl::componentImpl(std::unique_ptr<Processor> p) : processor(std::move(p)) {
  // Both casts give null when the processor lacks the interface. The results point into
  // `processor` itself, so they are valid exactly as long as it lives and need no release.
  hostCallObserver = dynamic_cast<HostCallObserver*>(processor.get());
  resettable_ = dynamic_cast<ResettableProcessor*>(processor.get());
  prepareAudioErrors();
  // Stored straight into inUse_, so the audio thread has a state before anything is published. It
  // is built without buses because Initialize has not run yet. release() passes ownership to the
  // atomic, and freeStates ends it.
  inUse_.store(buildState(maxBlockSize, nullptr).release(), std::memory_order_release);
}

componentImpl::~componentImpl() {
  // The factory programs' selector is registered by pointer in the
  // processor's registry, so the processor goes first.
  freeStates();
  // The explicit resets matter: members are destroyed in reverse order of declaration, so left
  // alone `programs` would go before `processor`, and the registry would hold a dangling selector.
  processor.reset();
  programs.reset();
}

param::Registry* componentImpl::registry() const { return processor->GetParameters(); }

bus::Configuration* componentImpl::buses() const {
  // Null until Initialize succeeds; until then each call asks the processor afresh. The acquire
  // pairs with the release store in Initialize, so a reader that sees the pointer also sees the
  // configuration behind it.
  bus::Configuration* c = busConfig.load(std::memory_order_acquire);
  return c ? c : processor->GetBuses();
}

void componentImpl::trace(const char* method, int64_t a, int64_t b, int64_t c, double f) const {
  if (hostCallObserver == nullptr) return;
  // An instance with a wrapper reports through traceHostCall. One used directly, without
  // CoreCreateInstance, has none and hands the record to its observer itself.
  if (wrapper != nullptr) {
    traceHostCall(*wrapper, method, a, b, c, f);
    return;
  }
  HostCall call;
  call.Method = method;
  call.Int = {a, b, c};
  call.Float = f;
  hostCallObserver->ObserveHostCall(call);
}

support::Error componentImpl::Initialize(void*) {
  trace("IComponent.initialize");
  // The host supplies its real rate later, through setupProcessing, so 48000 is a starting value.
  // On failure busConfig is left null, and ActivateBus keeps answering ErrBusNotFound.
  if (support::Error err = processor->Initialize(48000.0, maxBlockSize)) return err;
  busConfig.store(processor->GetBuses(), std::memory_order_release);
  return {};
}

support::Error componentImpl::Terminate() {
  trace("IComponent.terminate");
  auto* t = dynamic_cast<TerminatingProcessor*>(processor.get());
  // Having nothing to terminate counts as success.
  if (t == nullptr) return {};
  std::lock_guard lock(mu);
  // Makes a repeated call harmless: the processor's Terminate is not run again once it has
  // succeeded. The flag is set after the error check, so a failed attempt can be retried.
  if (terminated) return {};
  if (support::Error err = t->Terminate()) return err;
  terminated = true;
  return {};
}

std::array<uint8_t, 16> componentImpl::GetControllerClassID() {
  trace("IComponent.getControllerClassId");
  return {};
}

support::Error componentImpl::SetIOMode(int32_t mode) {
  trace("IComponent.setIoMode", mode);
  return {};
}

int32_t componentImpl::GetBusCount(int32_t type, int32_t dir) {
  trace("IComponent.getBusCount", type, dir);
  bus::Configuration* c = buses();
  // Filtering the type first means mediaOf sees just the two media types here; any other type
  // counts as having no buses.
  if (c == nullptr || (type != vst3::kAudio && type != vst3::kEvent)) return 0;
  return c->GetBusCount(mediaOf(type), directionOf(dir));
}

support::Error componentImpl::GetBusInfo(int32_t type, int32_t dir, int32_t index,
                                         vst3::BusInfo& out) {
  trace("IComponent.getBusInfo", type, dir, index);
  bus::Configuration* c = buses();
  if (c == nullptr) return ErrNotImplemented();
  std::optional<bus::Info> info = c->GetBusInfo(mediaOf(type), directionOf(dir), index);
  // Returns before the first write to `out`, so a missing bus leaves the record unchanged.
  if (!info) return ErrNotImplemented();
  out.mediaType = static_cast<int32_t>(info->MediaType);
  out.direction = static_cast<int32_t>(info->Direction);
  out.channelCount = info->ChannelCount;
  support::putUTF16(out.name, info->Name);
  out.busType = static_cast<int32_t>(info->BusType);
  // Hosts read the flag as the default; the live state is never reported.
  out.flags = info->DefaultActive() ? vst3::BusInfo::kDefaultActive : 0;
  return {};
}

support::Error componentImpl::ActivateBus(int32_t type, int32_t dir, int32_t index, bool state) {
  // The three integer slots are taken by type, direction and index, so the on/off state travels in
  // the floating-point one as 1.0 or 0.0.
  trace("IComponent.activateBus", type, dir, index, state ? 1.0 : 0.0);
  // Reads busConfig directly instead of calling buses(), so no bus can be switched before
  // Initialize has succeeded.
  bus::Configuration* c = busConfig.load(std::memory_order_acquire);
  if (c == nullptr) return bus::ErrBusNotFound();
  return c->SetBusActive(mediaOf(type), directionOf(dir), index, state);
}

support::Error componentImpl::SetActive(bool state) {
  trace("IComponent.setActive", state ? 1 : 0);
  std::lock_guard lock(mu);
  active = state;
  if (!state) {
    // Clears leftover parameter changes and events so they are not carried into the next
    // activation. Both states are visited because a published one may still be waiting for the
    // audio thread. Holding `mu` keeps publishState from freeing either meanwhile; published_ is
    // null when nothing waits.
    for (processState* s :
         {published_.load(std::memory_order_acquire), inUse_.load(std::memory_order_acquire)}) {
      if (s == nullptr) continue;
      s->ctx->ResetParameterChanges();
      s->ctx->ClearAllEvents();
    }
  }
  return processor->SetActive(state);
}

namespace {

// The speaker mask the component answers for a bus of n channels.
uint64_t arrangementFor(int32_t n) {
  // Layouts whose speakers are not simply the lowest n bits need their own entry: mono is 0x80000,
  // where the formula below would give 1, the left speaker. Counts not listed take the formula, so
  // 3 channels give (1 << 3) - 1 = 7.
  switch (n) {
    case 1:
      return 0x80000;  // kMono
    case 2:
      return 0x3;  // kStereo
    case 4:
      return 0x33;  // k40Music
    case 5:
      return 0x37;  // k50
    case 6:
      return 0x3F;  // k51
    case 7:
      return 0x637;  // k70Music
    case 8:
      return 0x63F;  // k71Music
    default:
      break;
  }
  if (n == 0) return 0;
  // Shifting a 64-bit value by 64 or more is undefined, so such counts get every bit set instead.
  if (n >= 64) return std::numeric_limits<uint64_t>::max();
  return (uint64_t{1} << n) - 1;
}

}  // namespace

// busArrangement(dir, index), shared by both arrangement calls.
static support::Error busArrangement(bus::Configuration* c, int32_t dir, int32_t index,
                                     uint64_t& out) {
  if (c == nullptr) return bus::ErrBusNotFound();
  std::optional<bus::Info> info = c->GetBusInfo(bus::MediaType::Audio, directionOf(dir), index);
  if (!info) return bus::ErrBusNotFound();
  // Stops a negative count before arrangementFor, where it would become a negative shift, which is
  // undefined.
  if (info->ChannelCount < 0) {
    return support::errorf("bus %d: negative channel count %d: %w", index, info->ChannelCount,
                           ErrInvalidArgument());
  }
  out = arrangementFor(info->ChannelCount);
  return {};
}

support::Error componentImpl::SetBusArrangements(std::span<const uint64_t> inputs,
                                                 std::span<const uint64_t> outputs) {
  trace("IAudioProcessor.setBusArrangements", static_cast<int64_t>(inputs.size()),
        static_cast<int64_t>(outputs.size()));
  bus::Configuration* c = buses();
  // The order must match the direction numbers, since `dir` indexes this array and is also passed
  // to directionOf.
  const std::span<const uint64_t> lists[2] = {inputs, outputs};
  for (int32_t dir = 0; dir < 2; ++dir) {
    int32_t count = c ? c->GetBusCount(bus::MediaType::Audio, directionOf(dir)) : 0;
    // Without a configuration the count is 0, so just two empty lists pass.
    if (static_cast<int64_t>(lists[dir].size()) != count) return ErrInvalidArgument();
    for (int32_t i = 0; i < count; ++i) {
      uint64_t own = 0;
      if (support::Error err = busArrangement(c, dir, i, own)) return err;
      // The call confirms the present layout and changes nothing. For a stereo effect, 0x3 in and
      // out succeeds, while a mono request of 0x80000 is refused; the host can then read the real
      // mask through GetBusArrangement.
      if (lists[dir][i] != own) return ErrInvalidArgument();
    }
  }
  return {};
}

support::Error componentImpl::GetBusArrangement(int32_t dir, int32_t index, uint64_t& arrangement) {
  trace("IAudioProcessor.getBusArrangement", dir, index);
  return busArrangement(buses(), dir, index, arrangement);
}

support::Error componentImpl::CanProcessSampleSize(int32_t size) {
  trace("IAudioProcessor.canProcessSampleSize", size);
  // Size 0 is VST3's 32-bit float samples; 64-bit, which is 1, is refused.
  return size == 0 ? support::Error() : ErrNotImplemented();
}

int32_t componentImpl::GetLatencySamples() {
  trace("IAudioProcessor.getLatencySamples");
  // Asked of the processor on each call and not cached, so a changed latency shows at the host's
  // next query.
  return processor->GetLatencySamples();
}

int32_t componentImpl::GetTailSamples() {
  trace("IAudioProcessor.getTailSamples");
  return processor->GetTailSamples();
}

}  // namespace tarnic
