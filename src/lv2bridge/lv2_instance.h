// One LV2 plug-in instance: the core handle behind it, the port pointers
// the host connects, the last control values seen and what the run path
// needs sized ahead (no allocation while running).
//
// Made by instantiate, freed by cleanup (both the host's instantiation
// class of calls); connect_port and run are the audio class.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "lv2/core/lv2.h"
#include "lv2/urid/urid.h"
#include "lv2bridge/lv2_layout.h"

namespace param {
class Parameter;
}
namespace tarnic {
using Handle = uintptr_t;
class componentImpl;
}  // namespace tarnic

namespace lv2bridge {

// Blocks longer than this are run in pieces when the host names no
// maximum block length.
inline constexpr int32_t kDefaultMaxBlock = 4096;
// The longest block set up, whatever length the host names.
inline constexpr int32_t kMaxSetupBlock = 65536;

struct instance {
  tarnic::Handle handle = 0;
  int32_t classIndex = 0;
  double sampleRate = 0;
  int32_t maxBlock = kDefaultMaxBlock;
  portLayout layout;
  std::vector<param::Parameter*> parameters;  // per control port, the registry's

  std::vector<float*> ports;  // per port index, as connected (null: not yet)
  // Per control port: the value the last run saw (NaN before the first).
  std::vector<float> lastSeen;
  // The change list of one run, sized once.
  std::vector<std::pair<uint32_t, double>> changes;
  // Set by a state restore: the next run takes the ports' values as seen
  // without applying them, so the restored values stand until a port moves.
  std::atomic<bool> adoptPorts{false};

  // Unconnected audio ports read silence and write into scratch.
  std::vector<float> silence, scratch;
  std::array<float*, kMaxChannels> in{}, out{};

  LV2_URID_Map* map = nullptr;
  LV2_URID stateKey = 0;
  LV2_URID chunkType = 0;

  bool active = false;
  uint32_t latency = 0;
};

tarnic::componentImpl* coreOf(const instance& inst);

// The descriptor table's calls (lv2_plugin.cpp) and the run (lv2_run.cpp).
LV2_Handle instantiate(const LV2_Descriptor* descriptor, double rate, const char* bundlePath,
                       const LV2_Feature* const* features);
void connectPort(LV2_Handle handle, uint32_t port, void* data);
void activate(LV2_Handle handle);
void run(LV2_Handle handle, uint32_t frames);
void deactivate(LV2_Handle handle);
void cleanup(LV2_Handle handle);
const void* extensionData(const char* uri);

// The state interface (lv2_state.cpp).
const void* stateInterface();

}  // namespace lv2bridge
