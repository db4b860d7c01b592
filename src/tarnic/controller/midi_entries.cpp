// MIDI controller mapping for processors that map controllers of their event
// inputs to parameters.
#include "framework/bus/configuration.h"
#include "framework/param/registry.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/format_layer/core_entries.h"
#include "tarnic/instances/guard.h"
#include "tarnic/instances/handles.h"
#include "vst3/controller_interfaces.h"

namespace tarnic {
namespace {

// A processor opts in by deriving from MIDIControllerMapper, which the cast finds at run time. A
// null component, an empty processor pointer and a processor without that interface all give null,
// so callers need one test.
MIDIControllerMapper* mapperOf(componentImpl* c) {
  return c ? dynamic_cast<MIDIControllerMapper*>(c->processor.get()) : nullptr;
}

}  // namespace

int32_t CoreHasMIDIControllerMapping(Handle h) {
  return recoverPanic("CoreHasMIDIControllerMapping",
                      [&]() -> int32_t { return mapperOf(implOf(getComponent(h))) ? 1 : 0; });
}

vst3::tresult CoreGetMIDIControllerAssignment(Handle h, int32_t busIndex, int16_t channel,
                                              int16_t controller, uint32_t* id) {
  return recoverPanicResult("CoreGetMIDIControllerAssignment", [&]() -> vst3::tresult {
    componentImpl* c = implOf(getComponent(h));
    MIDIControllerMapper* mapper = mapperOf(c);
    if (!id || !mapper) return vst3::kResultFalse;
    bus::Configuration* buses = c->processor->GetBuses();
    if (!buses || busIndex < 0) return vst3::kResultFalse;
    // The bus limit comes from the processor's event inputs: with one such bus, index 0 passes and
    // 1 is refused. Channels count from 0, so 15 is the last. The mapper therefore sees only
    // arguments in range.
    if (busIndex >= buses->GetBusCount(bus::MediaType::Event, bus::Direction::Input) ||
        channel < 0 || channel > 15 || controller < 0 || controller >= vst3::kCountCtrlNumber) {
      return vst3::kResultFalse;
    }
    auto [paramID, mapped] = mapper->MIDIControllerAssignment(busIndex, channel, controller);
    param::Registry* reg = c->registry();
    // A mapping counts only if the registry knows the parameter. On every failure *id keeps the
    // caller's value.
    if (!mapped || !reg || paramID == vst3::kNoParamId || !reg->Get(paramID)) {
      return vst3::kResultFalse;
    }
    *id = paramID;
    return vst3::kResultOk;
  });
}

}  // namespace tarnic
