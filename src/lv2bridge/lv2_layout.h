// The port layout of one class as the LV2 description and the instance
// both see it: the main input's channels, the main output's, one control
// input per parameter in registry order (the program selector left out:
// presets carry the programs), and the latency output last.
//
// Built on the main thread from a processor; the instance keeps its copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace param {
class Parameter;
class Registry;
}  // namespace param
namespace tarnic {
class Processor;
}

namespace lv2bridge {

// More channels than this on a main bus are not offered.
inline constexpr uint32_t kMaxChannels = 8;

struct portLayout {
  uint32_t audioIn = 0;
  uint32_t audioOut = 0;
  std::vector<uint32_t> parameterIds;  // control inputs, in port order

  uint32_t firstAudioOut() const { return audioIn; }
  uint32_t firstControl() const { return audioIn + audioOut; }
  uint32_t latencyPort() const {
    return firstControl() + static_cast<uint32_t>(parameterIds.size());
  }
  uint32_t portCount() const { return latencyPort() + 1; }
};

// Whether a parameter gets a control port: not the program selector
// (presets are the format's programs), not a read-only value.
bool hasControlPort(const param::Parameter& p);

portLayout layoutOf(tarnic::Processor& processor);

// The plain maximum: a stepped parameter's last step.
double plainMax(const param::Parameter& p);
// The plain default: the normalised default made plain.
double plainDefault(const param::Parameter& p);

}  // namespace lv2bridge
