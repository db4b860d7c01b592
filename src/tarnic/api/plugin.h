// What an effect implements for the wrapper core: the class description, the
// plug-in object per class, the processor and its optional capabilities.
//
// Threads: GetInfo and CreateProcessor run on the host's main thread.
// ProcessAudio runs on the audio thread and must not allocate, lock, log or
// make system calls; everything else on a processor runs on the main thread.
// Capabilities are tested with dynamic_cast at the moment of use.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/error.h"
#include "support/io.h"

namespace param {
class Registry;
}
namespace bus {
class Configuration;
}
namespace process {
class Context;
}

namespace tarnic {

class EditorView;
struct EditorContext;

// The description of one plug-in class.
struct Info {
  // Every field defaults to empty, so a class is described with designated
  // initialisers naming only what it has.
  std::string ID = {};  // unique reverse-domain identifier; the class id derives from it
  std::string Name = {};
  std::string Version = {};
  std::string Vendor = {};  // empty: the factory's vendor
  std::string Category = {};
  // The sub-categories hosts sort by, '|'-separated ("Fx|Delay"); empty:
  // Category alone.
  std::string SubCategories = {};

  support::Error ValidateUID() const;
  std::array<uint8_t, 16> UID() const;
};

class Processor {
 public:
  virtual ~Processor() = default;
  virtual bus::Configuration* GetBuses() = 0;    // may be null
  virtual param::Registry* GetParameters() = 0;  // may be null
  virtual int32_t GetLatencySamples() = 0;
  virtual int32_t GetTailSamples() = 0;
  virtual support::Error Initialize(double sampleRate, int32_t maxBlockSize) = 0;
  virtual void ProcessAudio(process::Context& ctx) = 0;
  virtual support::Error SetActive(bool active) = 0;
};

class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual Info GetInfo() const = 0;
  // Null means the instance cannot be created.
  virtual std::unique_ptr<Processor> CreateProcessor() = 0;
};

// --- optional processor capabilities ---

class StatefulProcessor {
 public:
  virtual ~StatefulProcessor() = default;
  virtual support::Error SaveCustomState(support::Writer& w) = 0;
  virtual support::Error LoadCustomState(support::Reader& r) = 0;
};

struct FactoryProgramList {
  int32_t ID = 0;
  std::string Name;
  uint32_t ParameterID = 0;
  std::vector<std::string> Names;
  int32_t DefaultIndex = 0;
};

class FactoryProgramProvider {
 public:
  virtual ~FactoryProgramProvider() = default;
  virtual FactoryProgramList FactoryPrograms() = 0;
  // May run on the audio thread: must not allocate or lock.
  virtual void ApplyFactoryProgram(int32_t index) = 0;
};

class EditorProvider {
 public:
  virtual ~EditorProvider() = default;
  // Null: no editor.
  virtual std::shared_ptr<EditorView> CreateEditor(const EditorContext& ctx) = 0;
};

class EditorStateProvider {
 public:
  virtual ~EditorStateProvider() = default;
  virtual support::Error SaveEditorState(support::Writer& w) = 0;
  virtual support::Error LoadEditorState(support::Reader& r) = 0;
};

class MIDIControllerMapper {
 public:
  virtual ~MIDIControllerMapper() = default;
  // (paramID, ok)
  virtual std::pair<uint32_t, bool> MIDIControllerAssignment(int32_t busIndex, int16_t channel,
                                                             int16_t controller) = 0;
};

class LatencyChangeProcessor {
 public:
  virtual ~LatencyChangeProcessor() = default;
  virtual void SetLatencyChangeNotifier(std::function<void()> notify) = 0;
};

class ProcessingStateProcessor {
 public:
  virtual ~ProcessingStateProcessor() = default;
  virtual support::Error SetProcessing(bool processing) = 0;
};

// Puts the signal state back to silence (delay lines, filter memories,
// envelopes), as a fresh instance has it; parameter values stay. Called on
// the audio thread, never while ProcessAudio runs: must not allocate, lock,
// log or make a system call. Without it an instance keeps its state.
class ResettableProcessor {
 public:
  virtual ~ResettableProcessor() = default;
  virtual void Reset() = 0;
};

class TerminatingProcessor {
 public:
  virtual ~TerminatingProcessor() = default;
  virtual support::Error Terminate() = 0;
};

class OutputEventCapacityProvider {
 public:
  virtual ~OutputEventCapacityProvider() = default;
  virtual int OutputEventCapacity(int32_t maxBlockSize) = 0;
};

class AutomationParameterProcessor {
 public:
  virtual ~AutomationParameterProcessor() = default;
  // Audio thread.
  virtual void AutomationParameterChanged(uint32_t id, double normalized) = 0;
};

class ControllerParameterProcessor {
 public:
  virtual ~ControllerParameterProcessor() = default;
  virtual void ControllerParameterChanged(uint32_t id, double normalized) = 0;
};

// One traced host call; arguments not used are 0.
struct HostCall {
  std::string Method;
  std::array<int64_t, 3> Int{};
  double Float = 0;
};

class HostCallObserver {
 public:
  virtual ~HostCallObserver() = default;
  virtual void ObserveHostCall(const HostCall& call) = 0;
};

}  // namespace tarnic
