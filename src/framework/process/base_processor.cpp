/*
 * Answers processor calls from stored state and optional hooks; a call whose hook is empty
 * succeeds.
 */
#include "framework/process/base_processor.h"

namespace process {

BaseProcessor::BaseProcessor(std::optional<bus::Configuration> buses)
    : buses_(buses ? std::move(*buses) : bus::Stereo()) {}

std::unique_ptr<BaseProcessor> NewBaseProcessor(std::optional<bus::Configuration> buses) {
  return std::make_unique<BaseProcessor>(std::move(buses));
}

support::Error BaseProcessor::Initialize(double sampleRate, int32_t maxBlockSize) {
  // Stored first, so the hook can already read SampleRate(); an error from it leaves the new rate
  // in place.
  sampleRate_.store(sampleRate, std::memory_order_release);
  if (onInitialize_) return onInitialize_(sampleRate, maxBlockSize);
  return {};
}

support::Error BaseProcessor::SetActive(bool active) {
  if (!active && onReset_) onReset_();
  if (onSetActive_) return onSetActive_(active);
  return {};
}

}  // namespace process
