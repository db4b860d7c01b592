/*
 * Derives a class's ports from its processor's buses and parameters. layoutOf takes the first main
 * bus with channels in each direction, then walks the registry by index and keeps the ids that
 * hasControlPort lets through. The plain-value helpers read a single parameter and keep no state.
 */
#include "lv2bridge/lv2_layout.h"

#include <algorithm>

#include "framework/bus/configuration.h"
#include "framework/param/parameter.h"
#include "framework/param/registry.h"
#include "tarnic/api/plugin.h"

namespace lv2bridge {

bool hasControlPort(const param::Parameter& p) {
  return (p.Flags & (param::kIsProgramChange | param::kIsReadOnly)) == 0;
}

portLayout layoutOf(tarnic::Processor& processor) {
  portLayout out;
  if (const bus::Configuration* buses = processor.GetBuses()) {
    bool in = false, outSeen = false;
    for (const bus::Info& b : buses->AudioBuses()) {
      if (b.BusType != bus::Type::Main || b.ChannelCount <= 0) continue;
      // The count is positive here, so the cast is sound. A main bus of 12 channels gets 8 ports,
      // which also fits the instance's in and out arrays.
      const uint32_t n = std::min<uint32_t>(static_cast<uint32_t>(b.ChannelCount), kMaxChannels);
      if (b.Direction == bus::Direction::Input && !in) {
        out.audioIn = n;
        in = true;
      } else if (b.Direction == bus::Direction::Output && !outSeen) {
        out.audioOut = n;
        outSeen = true;
      }
    }
  }
  if (param::Registry* reg = processor.GetParameters()) {
    for (int32_t i = 0; i < reg->Count(); ++i) {
      const param::Parameter* p = reg->GetByIndex(i);
      if (p != nullptr && hasControlPort(*p)) out.parameterIds.push_back(p->ID);
    }
  }
  return out;
}

double plainMax(const param::Parameter& p) {
  // With Min 1 and StepCount 3 this gives 4, whatever Max holds.
  return p.StepCount > 0 ? p.Min + static_cast<double>(p.StepCount) : p.Max;
}

double plainDefault(const param::Parameter& p) { return p.Denormalize(p.DefaultValue); }

}  // namespace lv2bridge
