// One live plug-in instance as the handle table holds it.
//
// Lifecycle: built by CoreCreateInstance on the host's main thread, owned by
// the handle table from registerComponent until unregisterComponent, then
// terminated and destroyed by CoreReleaseComponent. Entries reach it through
// getComponent(handle) on any host thread; the fields are fixed after
// registration except componentHandler, which handlerMu guards.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <span>
#include <vector>

#include "support/error.h"
#include "tarnic/api/plugin.h"
#include "vst3/component_interfaces.h"

namespace vst3 {
struct BusInfo;
struct ProcessData;
}  // namespace vst3

namespace tarnic {

using Handle = uintptr_t;

class EditSink;       // format_layer/edit_sink.h
struct processSetup;  // component/component_impl.h

// The instance's core object; the instance entries call its operations.
// componentImpl (component/component_impl.h) is the only real
// implementation; the defaults (ErrNotImplemented, 0) let small test doubles
// implement just Terminate.
class Component {
 public:
  virtual ~Component() = default;
  // Ends the instance: the processor's termination, run once at the final
  // release.
  virtual support::Error Terminate() = 0;

  // IComponent and the bus-related IAudioProcessor calls.
  virtual support::Error Initialize(void* hostContext);
  virtual std::array<uint8_t, 16> GetControllerClassID();
  virtual support::Error SetIOMode(int32_t mode);
  virtual int32_t GetBusCount(int32_t type, int32_t dir);
  virtual support::Error GetBusInfo(int32_t type, int32_t dir, int32_t index, vst3::BusInfo& out);
  virtual support::Error ActivateBus(int32_t type, int32_t dir, int32_t index, bool state);
  virtual support::Error SetActive(bool active);
  virtual support::Error SetState(std::span<const uint8_t> data);
  virtual support::Error GetState(std::vector<uint8_t>& out);
  virtual support::Error SetBusArrangements(std::span<const uint64_t> inputs,
                                            std::span<const uint64_t> outputs);
  virtual support::Error GetBusArrangement(int32_t dir, int32_t index, uint64_t& arrangement);
  virtual support::Error CanProcessSampleSize(int32_t size);
  virtual int32_t GetLatencySamples();
  virtual int32_t GetTailSamples();

  // Audio path.
  virtual support::Error SetupProcessing(const processSetup* setup);
  virtual support::Error SetProcessing(bool state);
  // Audio thread; must not allocate.
  virtual support::Error Process(vst3::ProcessData* data);

  // Component state through a host stream (also the controller's
  // setComponentState and its state copy).
  virtual support::Error SetStateFromStream(vst3::IBStream* stream);
  virtual support::Error WriteStateToStream(vst3::IBStream* stream);
};

struct componentWrapper {
  std::unique_ptr<Component> component;
  // The ABI layer's component object for this instance (bridge::Component),
  // not to be confused with `id`, the integer Handle the entries take.
  vst3::IComponent* handle = nullptr;
  Handle id = 0;

  // The host's IComponentHandler (one reference held), or null.
  void* componentHandler = nullptr;
  mutable std::shared_mutex handlerMu;

  // Set once at creation when the processor is a HostCallObserver.
  HostCallObserver* observer = nullptr;
  // Set once at creation by a format layer that takes the editor's
  // gestures itself; the component handler then hears none of them.
  EditSink* editSink = nullptr;
  // Scratch record for calls traced on the audio thread; its Method has room
  // for every traced name, so tracing there never allocates.
  HostCall audioCall;
};

}  // namespace tarnic
