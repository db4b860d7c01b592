// Core entries of the IComponent face and the bus-related IAudioProcessor
// calls: guard, lock-free lookup, forward.
#include <cstring>

#include "tarnic/component/component_impl.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/guard.h"
#include "tarnic/instances/handles.h"
#include "vst3/component_interfaces.h"

namespace tarnic {

namespace {

// The pointer is borrowed from the wrapper, so an entry uses it for the length of its own call and
// never frees it. Null stands both for an unknown handle and for a wrapper holding no component,
// so callers need a single test.
Component* lookup(Handle h) {
  componentWrapper* w = getComponent(h);
  return w ? w->component.get() : nullptr;
}

// An Error tests true when it holds one. Its text and kind are dropped here: ErrNotImplemented
// reaches the host as kResultFalse, not kNotImplemented.
vst3::tresult resultOf(const support::Error& err) {
  return err ? vst3::kResultFalse : vst3::kResultOk;
}

// The common entry: guard, look up (an unknown handle fails), run `call` on
// the instance and turn its error into the result.
template <class F>
vst3::tresult forward(const char* operation, Handle h, F&& call) {
  // `call` receives a reference, so this null test is the one that protects the lambdas passed in
  // by the entries below.
  return recoverPanicResult(operation, [&]() -> vst3::tresult {
    Component* c = lookup(h);
    return c ? resultOf(call(*c)) : vst3::kResultFalse;
  });
}

}  // namespace

vst3::tresult CoreComponentInitialize(Handle h, vst3::FUnknown* context) {
  // A caught fatal error still reports success here.
  return recoverPanic("CoreComponentInitialize", [&]() -> vst3::tresult {
    Component* c = lookup(h);
    if (c == nullptr) return vst3::kResultFalse;
    // The host context travels on as a plain void*; componentImpl::Initialize leaves that
    // parameter unnamed and does not use it.
    return resultOf(c->Initialize(context));
  });
}

vst3::tresult CoreComponentTerminate(Handle h) {
  return forward("CoreComponentTerminate", h, [&](Component& c) { return c.Terminate(); });
}

// There is no result to report failure with: for an unknown handle the 16 bytes at `classId` stay
// as the host left them.
void CoreComponentGetControllerClassId(Handle h, uint8_t* classId) {
  recoverPanic("CoreComponentGetControllerClassId", [&] {
    Component* c = lookup(h);
    if (c == nullptr) return;
    // The instance is asked before the pointer is tested, so its trace call happens even when the
    // host passes no buffer.
    std::array<uint8_t, 16> id = c->GetControllerClassID();
    if (classId != nullptr) std::memcpy(classId, id.data(), id.size());
  });
}

vst3::tresult CoreComponentSetIoMode(Handle h, int32_t mode) {
  return forward("CoreComponentSetIoMode", h, [&](Component& c) { return c.SetIOMode(mode); });
}

int32_t CoreComponentGetBusCount(Handle h, int32_t type, int32_t dir) {
  return recoverPanic("CoreComponentGetBusCount", [&]() -> int32_t {
    Component* c = lookup(h);
    return c ? c->GetBusCount(type, dir) : 0;
  });
}

vst3::tresult CoreComponentGetBusInfo(Handle h, int32_t type, int32_t dir, int32_t index,
                                      vst3::BusInfo* bus) {
  return recoverPanicResult("CoreComponentGetBusInfo", [&]() -> vst3::tresult {
    Component* c = lookup(h);
    if (c == nullptr) return vst3::kResultFalse;
    // Without a record to fill the call still reaches the instance, so an
    // observer sees it like any other.
    vst3::BusInfo scratch{};
    support::Error err = c->GetBusInfo(type, dir, index, bus ? *bus : scratch);
    // A null record is a failure even when the bus exists, because nothing could be handed back.
    return bus == nullptr ? vst3::kResultFalse : resultOf(err);
  });
}

vst3::tresult CoreComponentActivateBus(Handle h, int32_t type, int32_t dir, int32_t index,
                                       bool state) {
  return forward("CoreComponentActivateBus", h,
                 [&](Component& c) { return c.ActivateBus(type, dir, index, state); });
}

vst3::tresult CoreComponentSetActive(Handle h, bool state) {
  return forward("CoreComponentSetActive", h, [&](Component& c) { return c.SetActive(state); });
}

vst3::tresult CoreComponentSetState(Handle h, vst3::IBStream* stream) {
  return recoverPanicResult("CoreComponentSetState", [&]() -> vst3::tresult {
    Component* c = lookup(h);
    // A missing stream is refused here, so SetStateFromStream starts only when there is something
    // to read.
    if (c == nullptr || stream == nullptr) return vst3::kResultFalse;
    return resultOf(c->SetStateFromStream(stream));
  });
}

vst3::tresult CoreComponentGetState(Handle h, vst3::IBStream* stream) {
  return forward("CoreComponentGetState", h,
                 [&](Component& c) { return c.WriteStateToStream(stream); });
}

vst3::tresult CoreAudioSetBusArrangements(Handle h, uint64_t* inputs, int32_t numIns,
                                          uint64_t* outputs, int32_t numOuts) {
  return recoverPanicResult("CoreAudioSetBusArrangements", [&]() -> vst3::tresult {
    // Must come before the spans are built: a count of -1 cast to size_t would become an enormous
    // length. Both argument checks also precede the lookup, so bad arguments never reach the
    // instance or its trace.
    if (numIns < 0 || numOuts < 0) return vst3::kResultFalse;
    // A null list is accepted with a count of 0, as from a host addressing an effect without audio
    // inputs; it then becomes an empty span.
    if ((numIns > 0 && inputs == nullptr) || (numOuts > 0 && outputs == nullptr)) {
      return vst3::kResultFalse;
    }
    Component* c = lookup(h);
    if (c == nullptr) return vst3::kResultFalse;
    std::span<const uint64_t> ins(inputs, numIns > 0 ? static_cast<size_t>(numIns) : 0);
    std::span<const uint64_t> outs(outputs, numOuts > 0 ? static_cast<size_t>(numOuts) : 0);
    return resultOf(c->SetBusArrangements(ins, outs));
  });
}

vst3::tresult CoreAudioGetBusArrangement(Handle h, int32_t dir, int32_t index, uint64_t* arr) {
  return recoverPanicResult("CoreAudioGetBusArrangement", [&]() -> vst3::tresult {
    Component* c = lookup(h);
    if (c == nullptr) return vst3::kResultFalse;
    uint64_t value = 0;
    // The query runs first and the null test second, so the instance sees the call either way.
    // Going through `value` leaves the host's variable untouched on failure.
    if (c->GetBusArrangement(dir, index, value) || arr == nullptr) return vst3::kResultFalse;
    *arr = value;
    return vst3::kResultOk;
  });
}

vst3::tresult CoreAudioCanProcessSampleSize(Handle h, int32_t size) {
  return forward("CoreAudioCanProcessSampleSize", h,
                 [&](Component& c) { return c.CanProcessSampleSize(size); });
}

uint32_t CoreAudioGetLatencySamples(Handle h) {
  return recoverPanic("CoreAudioGetLatencySamples", [&]() -> uint32_t {
    Component* c = lookup(h);
    return c ? static_cast<uint32_t>(c->GetLatencySamples()) : 0;
  });
}

uint32_t CoreAudioGetTailSamples(Handle h) {
  return recoverPanic("CoreAudioGetTailSamples", [&]() -> uint32_t {
    Component* c = lookup(h);
    // The cast keeps the bit pattern, so a tail of -1 arrives as 4294967295, the VST3 value for an
    // infinite tail.
    return c ? static_cast<uint32_t>(c->GetTailSamples()) : 0;
  });
}

}  // namespace tarnic
