/*
 * Zeroes host output channels through one helper that passes over null pointers and channels the
 * caller lists as written. One entry clears all output buses of a call and spares none of them,
 * the other clears a single bus around the effect's own outputs.
 */
#include "tarnic/audio/output_silence.h"

#include <algorithm>
#include <cstring>

#include "hostcalls/host_calls.h"
#include "vst3/processor_interfaces.h"

namespace tarnic {

namespace {

void zeroChannels(vst3::AudioBusBuffers& bus, size_t bytes, std::span<float* const> written) {
  float** ptrs = getChannelBuffers32(&bus);
  if (ptrs == nullptr || bytes == 0) return;
  for (int32_t c = 0; c < bus.numChannels; ++c) {
    float* p = ptrs[c];
    if (p == nullptr || std::find(written.begin(), written.end(), p) != written.end()) continue;
    std::memset(p, 0, bytes);
  }
}

}  // namespace

void silenceOutputs(const vst3::ProcessData* data) {
  if (data == nullptr || data->outputs == nullptr || data->numSamples <= 0) return;
  size_t sampleBytes = 0;
  if (data->symbolicSampleSize == vst3::kSample32) sampleBytes = sizeof(float);
  if (data->symbolicSampleSize == vst3::kSample64) sampleBytes = sizeof(double);
  // For 64 frames this is 256 bytes a channel as floats and 512 as doubles. An unknown sample size
  // leaves 0, which zeroChannels turns away.
  const size_t bytes = sampleBytes * static_cast<size_t>(data->numSamples);
  for (int32_t b = 0; b < data->numOutputs; ++b) zeroChannels(data->outputs[b], bytes, {});
}

void silenceBus(vst3::AudioBusBuffers& bus, int64_t numSamples, std::span<float* const> written) {
  if (numSamples <= 0) return;
  zeroChannels(bus, sizeof(float) * static_cast<size_t>(numSamples), written);
}

}  // namespace tarnic
