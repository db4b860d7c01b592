// componentImpl: the core object of one plug-in instance. It wraps the
// effect's Processor and carries what the VST3 calls need between them: bus
// configuration, the process context, the processing flag, the factory
// programs and the audio path's scratch.
//
// Threads and locks:
// - Main thread: Initialize, Terminate, bus calls, SetActive, state,
//   SetupProcessing. SetActive, SetupProcessing and Terminate serialise on
//   `mu`; the other calls take no lock.
// - Audio thread: Process only. It reads `processing` and `sampleRateBits`
//   atomically, takes a newly published process state at the start of a
//   call and touches the scratch fields below; it never allocates, locks,
//   logs or makes a system call. Everything it uses is sized by
//   SetupProcessing (or at creation).
// - A state replaced on the audio thread is handed back to the main thread,
//   which frees it at the next publication (see audio_handoff.cpp): the
//   audio thread pays one plain load per call for it, no fence.
//
// The controller entries (edit controller, programs) use the public members
// and the state helpers directly; componentImpl is the only Component.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "support/error.h"
#include "tarnic/api/plugin.h"
#include "tarnic/instances/component_wrapper.h"

namespace vst3 {
struct IBStream;
struct ProcessData;
struct BusInfo;
}  // namespace vst3

namespace bus {
class Configuration;
struct Info;
}  // namespace bus
namespace param {
class Registry;
}
namespace process {
class Context;
}

namespace tarnic {

class factoryPrograms;
// audio_state.h: one process context with the audio thread's reused lists
// (channel windows, bus views, event lists), replaced as a whole.
struct processState;
class HostBlock;  // audio/host_block.h

// The four ProcessSetup fields, copied by the entry.
struct processSetup {
  int32_t processMode = 0;
  int32_t symbolicSampleSize = 0;
  int32_t maxSamplesPerBlock = 0;
  double sampleRate = 0;
};

class componentImpl final : public Component {
 public:
  // newComponent: the first context (8192 samples, no bus views) is built
  // and published here.
  explicit componentImpl(std::unique_ptr<Processor> processor);
  ~componentImpl() override;
  componentImpl(const componentImpl&) = delete;
  componentImpl& operator=(const componentImpl&) = delete;

  // --- IComponent and bus-related IAudioProcessor calls ---
  support::Error Initialize(void* hostContext) override;
  support::Error Terminate() override;
  std::array<uint8_t, 16> GetControllerClassID() override;
  support::Error SetIOMode(int32_t mode) override;
  int32_t GetBusCount(int32_t type, int32_t dir) override;
  // Fills the host record; a missing bus is ErrNotImplemented.
  support::Error GetBusInfo(int32_t type, int32_t dir, int32_t index, vst3::BusInfo& out) override;
  support::Error ActivateBus(int32_t type, int32_t dir, int32_t index, bool state) override;
  support::Error SetActive(bool active) override;
  support::Error SetState(std::span<const uint8_t> data) override;
  support::Error GetState(std::vector<uint8_t>& out) override;
  support::Error SetBusArrangements(std::span<const uint64_t> inputs,
                                    std::span<const uint64_t> outputs) override;
  support::Error GetBusArrangement(int32_t dir, int32_t index, uint64_t& arrangement) override;
  support::Error CanProcessSampleSize(int32_t size) override;
  int32_t GetLatencySamples() override;
  int32_t GetTailSamples() override;

  // --- audio path ---
  support::Error SetupProcessing(const processSetup* setup) override;
  support::Error SetProcessing(bool state) override;
  // Audio thread. Errors here are preallocated sentinels (no allocation).
  support::Error Process(vst3::ProcessData* data) override;
  // The same for another format's host data: with processing off nothing
  // is run (an error, and the caller silences its outputs).
  support::Error ProcessBlock(HostBlock& block);
  // Audio thread, between process calls: the processor's Reset when it is a
  // ResettableProcessor (true), else nothing (false).
  bool Reset();

  // --- state through host streams (component and controller entries) ---
  // CoreComponentSetState's steps: read the whole stream, note the latency,
  // load, notify the host when the latency changed.
  support::Error SetStateFromStream(vst3::IBStream* stream) override;
  // GetState, then write every byte (a short write is an error).
  support::Error WriteStateToStream(vst3::IBStream* stream) override;

  // The processor's registry, or null.
  param::Registry* registry() const;
  // buses(): busConfig when set, else the processor's GetBuses() now.
  bus::Configuration* buses() const;
  // Reports a host call to the observer (the processor), when there is one.
  void trace(const char* method, int64_t a = 0, int64_t b = 0, int64_t c = 0, double f = 0) const;
  // The newest context: the published one, or the audio thread's when it
  // has taken that (main-thread inspection and tests).
  process::Context* currentContext() const;

  // --- fields, public for the controller and program entries ---
  std::unique_ptr<Processor> processor;  // never null
  HostCallObserver* hostCallObserver = nullptr;
  std::unique_ptr<factoryPrograms> programs;  // null without factory programs
  std::atomic<bus::Configuration*> busConfig{nullptr};
  std::atomic<uint64_t> sampleRateBits{0};
  std::atomic<bool> processing{false};
  int32_t maxBlockSize = 8192;
  bool active = false;
  bool terminated = false;
  std::mutex mu;
  componentWrapper* wrapper = nullptr;  // set by CoreCreateInstance

 private:
  std::unique_ptr<processState> buildState(int32_t blockSize, bus::Configuration* buses);
  // Publishes `next` for the audio thread; frees a published state it never
  // took and the one it gave back. Under mu.
  void publishState(std::unique_ptr<processState> next);
  // Audio thread, at the start of process: the state to use for this call.
  processState* takeAudioState();
  void freeStates();

  // At most three states live: the audio thread's (inUse_), one published
  // and not yet taken, and one given back and not yet freed. Only the audio
  // thread stores a state into retired_ or inUse_; only the main thread
  // stores one into published_.
  std::atomic<processState*> inUse_{nullptr};
  std::atomic<processState*> published_{nullptr};
  std::atomic<processState*> retired_{nullptr};
  ResettableProcessor* resettable_ = nullptr;  // found once, at creation
  // Host scratch with stable addresses (the host writes into them).
  int32_t cSampleOffset_ = 0;
  double cValue_ = 0;
};

// The instance's componentImpl (the only Component implementation).
inline componentImpl* implOf(componentWrapper* w) {
  return w ? static_cast<componentImpl*>(w->component.get()) : nullptr;
}

}  // namespace tarnic
