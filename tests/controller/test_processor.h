// A processor for the controller tests that has what the delay lacks: MIDI
// controller mapping, controller-change callbacks, a long parameter title,
// and counters for program changes and audio blocks. A second processor
// keeps editor state of its own. Both are registered as classes of the
// in-process core, so tests reach them through the real component object.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/bus/configuration.h"
#include "framework/param/builder.h"
#include "framework/process/base_processor.h"
#include "framework/process/process_context.h"
#include "host/com.h"
#include "tarnic/api/plugin.h"
#include "vst3/component_interfaces.h"
#include "vst3/controller_interfaces.h"
#include "vst3/factory_interfaces.h"

namespace controllertest {

inline constexpr uint32_t kSelectorID = 10;
// 126 ASCII units, then a surrogate pair that no longer fits in 127 units.
inline const std::string kLongTitle = std::string(126, 'x') + "\xF0\x9F\x98\x80" + "tail";

// Fixed-capacity log the audio thread can append to without allocating.
template <size_t N>
class eventLog {
 public:
  void push(int32_t v) {
    size_t i = n_.load(std::memory_order_relaxed);
    if (i < N) {
      items_[i] = v;
      n_.store(i + 1, std::memory_order_release);
    }
  }
  std::vector<int32_t> items() const {
    size_t n = n_.load(std::memory_order_acquire);
    return std::vector<int32_t>(items_.begin(), items_.begin() + n);
  }
  size_t size() const { return n_.load(std::memory_order_acquire); }
  void clear() { n_.store(0, std::memory_order_release); }

 private:
  std::array<int32_t, N> items_{};
  std::atomic<size_t> n_{0};
};

class baseTestProcessor : public tarnic::Processor {
 public:
  baseTestProcessor()
      : base_(bus::NewBuilder()
                  .WithStereoInput("In")
                  .WithStereoOutput("Out")
                  .WithEventInput("MIDI In")
                  .MustBuild()) {
    gain_ = param::New(0, "Gain").ShortName("G").Unit("%").Range(0, 100).Default(25).Build();
    longName_ = param::New(1, kLongTitle).Build();
    mode_ = param::Choice(2, "Mode", {{0, "Low", {}}, {1, "High", {}}}).Build();
    base_.Parameters()->Add(gain_.get(), longName_.get(), mode_.get());
  }

  bus::Configuration* GetBuses() override { return base_.GetBuses(); }
  param::Registry* GetParameters() override { return base_.GetParameters(); }
  int32_t GetLatencySamples() override { return 0; }
  int32_t GetTailSamples() override { return 0; }
  support::Error Initialize(double rate, int32_t block) override {
    return base_.Initialize(rate, block);
  }
  support::Error SetActive(bool active) override { return base_.SetActive(active); }
  void ProcessAudio(process::Context& ctx) override {
    // How many programs were applied when this (sub-)block's audio ran.
    audioSawApplied.push(static_cast<int32_t>(applied.size()));
    blockLengths.push(static_cast<int32_t>(ctx.NumSamples()));
  }

  eventLog<1 << 16> applied;  // program indexes, in order
  eventLog<1 << 16> audioSawApplied;
  eventLog<1 << 16> blockLengths;

 protected:
  process::BaseProcessor base_;
  std::unique_ptr<param::Parameter> gain_, longName_, mode_;
};

class fullProcessor final : public baseTestProcessor,
                            public tarnic::FactoryProgramProvider,
                            public tarnic::MIDIControllerMapper,
                            public tarnic::ControllerParameterProcessor {
 public:
  tarnic::FactoryProgramList FactoryPrograms() override {
    return {3, "Presets", kSelectorID, {"Soft", "Medium", "Hard"}, 0};
  }
  void ApplyFactoryProgram(int32_t index) override { applied.push(index); }

  // CC 7 on channel 0 and pitch bend map to real parameters; CC 7 on
  // channel 3 to the mode; CC 10 to kNoParamId, CC 11 to a missing id.
  std::pair<uint32_t, bool> MIDIControllerAssignment(int32_t bus, int16_t channel,
                                                     int16_t controller) override {
    asked.push_back({bus, channel, controller});
    if (controller == 7) return {channel == 3 ? 2u : 0u, true};
    if (controller == 129) return {1, true};
    if (controller == 10) return {0xFFFFFFFFu, true};
    if (controller == 11) return {99, true};
    return {0, false};
  }

  void ControllerParameterChanged(uint32_t id, double normalized) override {
    controllerChanges.push_back({id, normalized});
  }

  struct mappingQuery {
    int32_t bus;
    int16_t channel, controller;
  };
  std::vector<mappingQuery> asked;
  std::vector<std::pair<uint32_t, double>> controllerChanges;
};

class editorStateProcessor final : public baseTestProcessor, public tarnic::EditorStateProvider {
 public:
  support::Error SaveEditorState(support::Writer& w) override { return w.write(editorState).err; }
  support::Error LoadEditorState(support::Reader& r) override {
    std::vector<uint8_t> bytes;
    if (support::Error err = support::readAll(r, bytes)) return err;
    editorState = std::move(bytes);
    return {};
  }
  std::vector<uint8_t> editorState{'v', 'i', 'e', 'w'};
};

// Registers the two classes with the in-process core (once).
void registerTestClasses();
const std::array<uint8_t, 16>& fullClassID();
const std::array<uint8_t, 16>& editorStateClassID();
// The in-process factory.
vst3::IPluginFactory* factory();

// One instance made through the factory, with its controller face.
struct instance {
  host::ComPtr<vst3::IComponent> component;
  host::ComPtr<vst3::IEditController> controller;

  explicit instance(const std::array<uint8_t, 16>& cid);
  // The core handle behind the component object.
  uintptr_t handle() const;
  template <class P>
  P* processor() const {
    return dynamic_cast<P*>(rawProcessor());
  }
  tarnic::Processor* rawProcessor() const;
};

}  // namespace controllertest
