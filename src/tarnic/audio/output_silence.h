// Silence in the host's output buffers where the effect wrote nothing: a
// host plays whatever its buffers held before the call otherwise (often
// the previous block, or another track's audio when it pools buffers).
//
// Audio thread; no allocation, lock or system call.
#pragma once

#include <cstdint>
#include <span>

namespace vst3 {
struct AudioBusBuffers;
struct ProcessData;
}  // namespace vst3

namespace tarnic {

// numSamples samples of every channel of every output bus in data, in the
// sample size data names (nothing for an unknown one or a null pointer).
void silenceOutputs(const vst3::ProcessData* data);

// The channels of one 32-bit bus, except those that are also in `written`
// (a host may hand one buffer to two buses).
void silenceBus(vst3::AudioBusBuffers& bus, int64_t numSamples, std::span<float* const> written);

}  // namespace tarnic
