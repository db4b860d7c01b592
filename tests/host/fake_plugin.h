// A small fake plug-in for the driver tests: a factory with three classes,
// "Single" (component, processor and controller on one object), "Split"
// (component and processor whose controller is the class "SplitController")
// and that controller. Every main-thread call is logged by name; process()
// logs into fixed arrays only, so it never allocates.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vst3/factory_interfaces.h"

namespace fake {

inline constexpr uint8_t kSingle[16] = {1};
inline constexpr uint8_t kSplit[16] = {2};
inline constexpr uint8_t kSplitController[16] = {3};

struct SeenChange {
  uint32_t id;
  int32_t offset;
  double value;
};

struct Record {
  std::vector<std::string> calls;  // "initialize", "setActive(1)", ...
  int32_t processCalls = 0;
  int32_t lastNumSamples = 0;
  int32_t lastMaxBlock = 0;
  double lastRate = 0;
  int64_t lastProjectTime = -1;
  std::array<SeenChange, 16> changes{};  // of the last process call
  int32_t changeCount = 0;
  uint32_t tail = 100;
  double gain = 1;  // plain 0..10 through parameter 7, applied by process
  int alive = 0;    // objects not yet released
};

Record& record();
void resetRecord();
vst3::IPluginFactory* factory();

}  // namespace fake
