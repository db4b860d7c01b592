// The processing path's setup: setupProcessing builds and publishes a fresh
// process state (audio_handoff.cpp hands it to the audio thread),
// setProcessing flips the flag. process itself is in process_call.cpp.
#include <algorithm>
#include <bit>

#include "support/format.h"
#include "tarnic/audio/audio_state.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/controller/factory_programs.h"
#include "tarnic/format_layer/core_errors.h"
#include "tarnic/instances/host_call_trace.h"
#include "vst3/processor_interfaces.h"

namespace tarnic {

namespace {

constexpr int32_t kOutputNoteCapacity = 128;

// Room for input events in one block, following the block size within fixed bounds: 64 frames give
// 512, 1024 give 1024 and 32768 give 16384.
size_t eventCapacityFor(int32_t blockSize) {
  return static_cast<size_t>(std::clamp(blockSize, 512, 16384));
}

}  // namespace

// --- states and their publication ---

std::unique_ptr<processState> componentImpl::buildState(int32_t blockSize,
                                                        bus::Configuration* config) {
  auto s = std::make_unique<processState>();
  s->ctx = process::NewContext(blockSize, registry());
  s->eventCapacity = eventCapacityFor(blockSize);
  s->blockEvents.reserve(s->eventCapacity);
  s->ctx->Events().Input().Reserve(s->eventCapacity);
  s->outputEvents.reserve(kOutputNoteCapacity);
  s->automation = dynamic_cast<AutomationParameterProcessor*>(processor.get());
  // Without a bus configuration the channel lists stay empty and no note output bus is set, so
  // blocks run without channels and output notes are dropped.
  if (config == nullptr) return s;

  process::MultiBusContext& mb = process::NewMultiBusContext(*s->ctx, config);
  size_t inChannels = 0, outChannels = 0;
  for (const bus::Info& info : config->AudioBuses()) {
    process::BusBuffers view;
    view.BusInfo = info;
    // A negative channel count is taken as no channels.
    size_t n = static_cast<size_t>(std::max(info.ChannelCount, 0));
    if (info.Direction == bus::Direction::Input) {
      mb.InputBuses.push_back(std::move(view));
      inChannels += n;
    } else if (info.Direction == bus::Direction::Output) {
      mb.OutputBuses.push_back(std::move(view));
      outChannels += n;
    }
  }
  // One slot for each channel of every bus, active or not: a stereo and a mono input give 3. The
  // chunk lists must have the same length, because sub-block views use the same positions in them
  // as the block's views use in the full lists.
  s->input.assign(inChannels, nullptr);
  s->chunkInput.assign(inChannels, nullptr);
  s->output.assign(outChannels, nullptr);
  s->chunkOutput.assign(outChannels, nullptr);
  // Copied once both view lists are complete. Sample-accurate processing swaps these with the
  // context's lists and indexes them in parallel, so size and bus order must match.
  s->chunkInputBuses = mb.InputBuses;
  s->chunkOutputBuses = mb.OutputBuses;

  // The first output event bus is taken. Its address is kept rather than a copy, and each block
  // reads Active() through it.
  for (const bus::Info& info : config->EventBuses()) {
    if (info.Direction == bus::Direction::Output) {
      s->noteOutputBus = &info;
      break;
    }
  }
  if (s->noteOutputBus != nullptr) {
    int32_t capacity = kOutputNoteCapacity;
    if (auto* p = dynamic_cast<OutputEventCapacityProvider*>(processor.get())) {
      // A provider can only raise the room: an answer of 64 leaves 128, an answer of 500 gives
      // 500.
      capacity = std::max(capacity, p->OutputEventCapacity(blockSize));
      s->ctx->ReserveOutputEvents(capacity);
    }
    s->outputEvents.reserve(static_cast<size_t>(capacity));
  }
  return s;
}

// --- setup and the processing flag ---

support::Error componentImpl::SetupProcessing(const processSetup* setup) {
  if (setup == nullptr) return support::errorf("setup processing: nil process setup");
  // Held until the new state is published, so two setups cannot interleave.
  std::lock_guard lock(mu);
  trace("IAudioProcessor.setupProcessing", setup->maxSamplesPerBlock, setup->processMode,
        setup->symbolicSampleSize, setup->sampleRate);
  // Accepting a size process refuses would leave the host with a setup
  // whose every block fails; refused before anything changes.
  if (setup->symbolicSampleSize != vst3::kSample32) {
    return support::errorf("setup processing: sample size %d: %w", setup->symbolicSampleSize,
                           ErrNotImplemented());
  }
  // The rate is stored as its bit pattern in an atomic; the audio thread turns it back into a
  // double at the start of each block.
  sampleRateBits.store(std::bit_cast<uint64_t>(setup->sampleRate), std::memory_order_release);
  // A size of zero or less keeps the previous maximum.
  if (setup->maxSamplesPerBlock > 0) maxBlockSize = setup->maxSamplesPerBlock;
  // Runs before the buses and the output event capacity are asked for. If it fails, nothing is
  // published and the audio thread keeps the state it had.
  if (support::Error err = processor->Initialize(setup->sampleRate, maxBlockSize)) {
    return support::errorf("setup processing: initialize processor: %w", err);
  }
  // The processor is asked for its buses only while none are stored; later setups reuse the stored
  // pointer.
  if (busConfig.load(std::memory_order_acquire) == nullptr) {
    busConfig.store(processor->GetBuses(), std::memory_order_release);
  }
  publishState(buildState(maxBlockSize, busConfig.load(std::memory_order_acquire)));
  return {};
}

support::Error componentImpl::SetProcessing(bool state) {
  trace("IAudioProcessor.setProcessing", state ? 1 : 0);
  // Asked before anything changes, so a refusal leaves the flag and the program state as they
  // were.
  if (auto* p = dynamic_cast<ProcessingStateProcessor*>(processor.get())) {
    if (support::Error err = p->SetProcessing(state)) return err;
  }
  if (state) {
    // The programs are marked running before the flag goes up and cleared after it goes down, so
    // the mark covers the whole time the flag is set.
    if (programs) programs->setRunning();
    processing.store(true, std::memory_order_release);
  } else {
    processing.store(false, std::memory_order_release);
    if (programs) programs->clearRunning();
  }
  return {};
}

}  // namespace tarnic
