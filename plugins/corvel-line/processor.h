// The delay effect's processor: five parameters, stereo "Input"/"Output"
// buses, two delay lines with a shared position, the program bank and its
// custom state block.
//
// Threads: NewProcessor, Initialize, the state calls and FactoryPrograms run
// on the host's main thread; ProcessAudio runs on the audio thread and never
// allocates, locks, logs or makes a system call (the delay lines are sized
// for the longest delay when the processor is built, so a change of the
// delay length only changes their length). ApplyFactoryProgram may run on
// either thread and does not allocate or lock. GetTailSamples reads only
// parameters.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "plugins/corvel-line/dsp/kernel.h"
#include "plugins/corvel-line/programs.h"
#include "tarnic/tarnic.h"

namespace corvelline {

// hostPanel: the class without an editor; "Invert Feedback" then shows and
// parses plain numbers.
std::unique_ptr<tarnic::Processor> NewProcessor(bool hostPanel);

enum ParamID : uint32_t {
  kDelayLength = 0,
  kFeedback = 1,
  kInvertFeedback = 2,
  kDryMix = 3,
  kWetMix = 4,
};

inline constexpr int64_t kMaxDelay = 44100;

// One delay line: single-precision samples with room for the longest delay
// plus one, so Resize within that never allocates.
class Buffer {
 public:
  explicit Buffer(int64_t capacity, int64_t length);
  int64_t Len() const { return static_cast<int64_t>(samples_.size()); }
  // Negative counts as 0; new cells are 0; shrinking keeps the first n.
  void Resize(int64_t n);
  float* Data() { return samples_.data(); }

 private:
  std::vector<float> samples_;
};

class DelayProcessor final : public tarnic::EffectProcessor,
                             public tarnic::ResettableProcessor,
                             public tarnic::StatefulProcessor,
                             public tarnic::FactoryProgramProvider,
                             public tarnic::EditorProvider {
 public:
  explicit DelayProcessor(bool hostPanel);
  ~DelayProcessor() override;

  // tarnic::Processor (the rest is EffectProcessor's)
  int32_t GetTailSamples() override;
  support::Error Initialize(double sampleRate, int32_t maxBlockSize) override;
  void ProcessAudio(process::Context& ctx) override;

  // tarnic::ResettableProcessor: both lines silent, from their start.
  void Reset() override;

  // tarnic::StatefulProcessor
  support::Error SaveCustomState(support::Writer& w) override;
  support::Error LoadCustomState(support::Reader& r) override;

  // tarnic::FactoryProgramProvider
  tarnic::FactoryProgramList FactoryPrograms() override;
  void ApplyFactoryProgram(int32_t index) override;

  // tarnic::EditorProvider: the panel of editor_layout.h; none for the
  // host-panel class, whose host shows its generic panel.
  std::shared_ptr<tarnic::EditorView> CreateEditor(const tarnic::EditorContext& ctx) override;

  // For the editor texts: the rate of the last Initialize, 44100 before.
  double Rate() const;
  bool HostPanel() const { return hostPanel_; }
  param::Parameter& Param(ParamID id) { return *parameters_[id]; }

 private:
  int64_t delayLength() const;
  // Audio thread: coeffs_ and lineLength_ for the current parameter values.
  void updateCoeffs();

  std::array<param::Parameter*, 5> parameters_;  // owned by the registry
  std::array<Buffer, 2> history_;
  int64_t position_ = 0;
  // What the last ProcessAudio computed, and from which values (audio thread).
  std::array<uint64_t, 5> coeffBits_{};
  dsp::Coeffs coeffs_;
  int64_t lineLength_ = 0;
  BankHolder programs_;
  std::atomic<param::Parameter*> selector_{nullptr};
  std::atomic<int32_t> activeSlot_{0};
  std::atomic<uint64_t> editorRate_{0};
  bool hostPanel_ = false;
};

}  // namespace corvelline
