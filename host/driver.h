// Runs one plug-in instance through the host lifecycle, step by step:
//
//   createInstance -> initialize -> createController -> setComponentHandler
//   -> setBusArrangements -> activateBuses -> setupProcessing
//   -> setActive(true) -> setProcessing(true) -> process ... ->
//   setProcessing(false) -> setActive(false) -> terminate -> release
//
// Every step is its own call so tests can drive other orders; start() and
// stop() run the usual sequence. The destructor undoes whatever is still
// in effect, in reverse order.
//
// Threads: everything but process() belongs to the main thread. process()
// may run on another thread (the audio thread) and never allocates: audio
// buffers, parameter-change queues, event lists and the process context are
// all made by setupProcessing(). The driver holds the factory without a
// reference; the factory must outlive it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/com.h"
#include "host/component_handler.h"
#include "host/event_list.h"
#include "host/host_application.h"
#include "host/parameter_changes.h"
#include "host/transport.h"
#include "support/error.h"
#include "vst3/component_interfaces.h"
#include "vst3/controller_interfaces.h"
#include "vst3/factory_interfaces.h"
#include "vst3/processor_interfaces.h"

namespace host {

class Driver {
 public:
  struct Config {
    double sampleRate = 44100;
    int32_t maxBlock = 512;
    int32_t processMode = vst3::kRealtime;
    int32_t maxParameterQueues = 64;
    int32_t maxPointsPerQueue = 64;
    int32_t maxEvents = 512;
  };

  explicit Driver(vst3::IPluginFactory* factory);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  // --- lifecycle steps ---
  support::Error createInstance(const uint8_t classId[16]);
  support::Error initialize();
  // The same object's IEditController, or the class named by
  // getControllerClassId (created, initialized, connected and given the
  // component's state). A plug-in without a controller is not an error.
  support::Error createController();
  support::Error setComponentHandler();
  support::Error setBusArrangements(const std::vector<vst3::SpeakerArrangement>& inputs,
                                    const std::vector<vst3::SpeakerArrangement>& outputs);
  // Stereo for the first audio bus of each direction when the plug-in takes
  // it, otherwise the arrangements the plug-in reports as its own.
  support::Error setPreferredArrangements();
  // Every audio bus and the first event input bus.
  support::Error activateBuses();
  support::Error setupProcessing(const Config& config);
  support::Error setActive(bool state);
  support::Error setProcessing(bool state);
  // One block of numSamples (1..maxBlock) from the input buffers into the
  // output buffers, with the queued parameter changes and events; then the
  // queues are emptied and the transport moves on. Allocation-free.
  vst3::tresult process(int32_t numSamples);
  support::Error terminate();
  // Drops every reference to the plug-in (controller first).
  void release();

  // createInstance through activateBuses: all but the process set-up.
  support::Error prepare(const uint8_t classId[16]);
  // prepare through setProcessing(true); stop() the way back.
  support::Error start(const uint8_t classId[16], const Config& config);
  support::Error stop();

  // --- state ---
  support::Error saveState(vst3::IBStream* stream);
  // Component state, then (from the same start position) the separate
  // controller's component state.
  support::Error loadState(vst3::IBStream* stream);

  // --- access ---
  vst3::IComponent* component() const { return component_.get(); }
  vst3::IAudioProcessor* processor() const { return processor_.get(); }
  vst3::IEditController* controller() const { return controller_.get(); }
  bool separateController() const { return separateController_; }
  ComponentHandler& handler() { return *handler_; }
  HostApplication& application() { return *app_; }
  ParameterChanges& inputChanges() { return *inChanges_; }
  ParameterChanges& outputChanges() { return *outChanges_; }
  EventList& inputEvents() { return *inEvents_; }
  EventList& outputEvents() { return *outEvents_; }
  Transport& transport() { return transport_; }
  const Config& config() const { return config_; }

  int32_t busCount(vst3::BusDirection dir) const;
  int32_t channelCount(vst3::BusDirection dir, int32_t bus) const;
  // A channel buffer of maxBlock samples, or null.
  float* buffer(vst3::BusDirection dir, int32_t bus, int32_t channel);
  void clearBuffers(vst3::BusDirection dir);

  uint32_t tailSamples() const;
  uint32_t latencySamples() const;

 private:
  struct Bus {
    std::vector<std::vector<float>> channels;
    std::vector<float*> pointers;
  };

  support::Error fail(const char* step, vst3::tresult r) const;
  support::Error allocateBuses(vst3::BusDirection dir, std::vector<Bus>& buses,
                               std::vector<vst3::AudioBusBuffers>& records);

  vst3::IPluginFactory* factory_;
  ObjectRef<HostApplication> app_;
  ObjectRef<ComponentHandler> handler_;
  ObjectRef<ParameterChanges> inChanges_;
  ObjectRef<ParameterChanges> outChanges_;
  ObjectRef<EventList> inEvents_;
  ObjectRef<EventList> outEvents_;
  Transport transport_;
  Config config_;

  ComPtr<vst3::IComponent> component_;
  ComPtr<vst3::IAudioProcessor> processor_;
  ComPtr<vst3::IEditController> controller_;
  ComPtr<vst3::IConnectionPoint> componentPoint_;
  ComPtr<vst3::IConnectionPoint> controllerPoint_;
  bool separateController_ = false;
  bool initialized_ = false;
  bool controllerInitialized_ = false;
  bool active_ = false;
  bool processing_ = false;
  bool setUp_ = false;

  std::vector<Bus> inputs_;
  std::vector<Bus> outputs_;
  std::vector<vst3::AudioBusBuffers> inputRecords_;
  std::vector<vst3::AudioBusBuffers> outputRecords_;
  vst3::ProcessData data_{};
};

}  // namespace host
