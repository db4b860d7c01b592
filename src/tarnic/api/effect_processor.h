// A Processor with the framework's answers already given, for effects to
// derive from so they write only what matters: it owns the parameter
// registry and the buses (bus::Stereo() unless others are given), reports no
// latency and no tail, stores the sample rate on Initialize and accepts
// SetActive. An effect overrides ProcessAudio and whatever else it has to
// say (GetTailSamples for a delay, Initialize to size its buffers).
//
// Threads: as Processor (plugin.h). AddParameter is for the constructor,
// on the main thread; it allocates.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/bus/configuration.h"
#include "framework/param/builder.h"
#include "framework/param/parameter.h"
#include "framework/param/registry.h"
#include "framework/process/base_processor.h"
#include "tarnic/api/plugin.h"

namespace tarnic {

class EffectProcessor : public Processor {
 public:
  explicit EffectProcessor(std::optional<bus::Configuration> buses = std::nullopt);

  bus::Configuration* GetBuses() override { return base_.GetBuses(); }
  param::Registry* GetParameters() override { return base_.GetParameters(); }
  int32_t GetLatencySamples() override { return 0; }
  int32_t GetTailSamples() override { return 0; }
  support::Error Initialize(double sampleRate, int32_t maxBlockSize) override {
    return base_.Initialize(sampleRate, maxBlockSize);
  }
  support::Error SetActive(bool active) override { return base_.SetActive(active); }

  // The rate of the last Initialize, 0 before.
  double SampleRate() const { return base_.SampleRate(); }

 protected:
  // Builds the parameter, which the processor then owns, and registers it.
  // A definition that fails validation or repeats an id is a fatal error:
  // raised during construction, it stops the instance from being created
  // and the core's guard logs it.
  // Takes the chained builder as it comes (param::New(...).Unit(...)).
  param::Parameter& AddParameter(param::Builder& builder);
  param::Parameter& AddParameter(param::Builder&& builder) { return AddParameter(builder); }

  process::BaseProcessor& Base() { return base_; }

 private:
  process::BaseProcessor base_;
};

}  // namespace tarnic
