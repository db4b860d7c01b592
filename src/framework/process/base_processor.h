// What every processor owns (parameter registry, bus configuration, sample
// rate) and the default answers for the processor operations an effect does
// not define. An effect contains one and forwards to it.
//
// Threads: Initialize, SetActive and the hook setters run on the host's main
// thread; GetParameters/GetBuses hand out objects that are safe to share
// (see registry.h and configuration.h). SampleRate is an atomic read.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "framework/bus/configuration.h"
#include "framework/param/registry.h"
#include "support/error.h"

namespace process {

class BaseProcessor {
 public:
  // A new empty registry and the given buses, or bus::Stereo() without.
  explicit BaseProcessor(std::optional<bus::Configuration> buses = std::nullopt);
  BaseProcessor(const BaseProcessor&) = delete;
  BaseProcessor& operator=(const BaseProcessor&) = delete;

  // Stores the rate, then the onInitialize hook's result (none: no error).
  support::Error Initialize(double sampleRate, int32_t maxBlockSize);
  // Deactivating runs onReset first; then the onSetActive hook's result.
  support::Error SetActive(bool active);

  param::Registry* GetParameters() { return &params_; }
  param::Registry* Parameters() { return &params_; }
  bus::Configuration* GetBuses() { return &buses_; }
  double SampleRate() const { return sampleRate_.load(std::memory_order_acquire); }
  int32_t GetLatencySamples() const { return 0; }
  int32_t GetTailSamples() const { return 0; }

  void OnReset(std::function<void()> fn) { onReset_ = std::move(fn); }
  void OnInitialize(std::function<support::Error(double, int32_t)> fn) {
    onInitialize_ = std::move(fn);
  }
  void OnSetActive(std::function<support::Error(bool)> fn) { onSetActive_ = std::move(fn); }

 private:
  param::Registry params_;
  bus::Configuration buses_;
  std::atomic<double> sampleRate_{0};
  std::function<support::Error(double, int32_t)> onInitialize_;
  std::function<support::Error(bool)> onSetActive_;
  std::function<void()> onReset_;
};

std::unique_ptr<BaseProcessor> NewBaseProcessor(
    std::optional<bus::Configuration> buses = std::nullopt);

}  // namespace process
