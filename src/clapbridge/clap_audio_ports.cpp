// "clap.audio-ports": the processor's audio buses as ports, id = index.
// A port is paired in place with the other side's port of the same index
// and channel count (the audio path copes with shared buffers).
#include "clap/ext/audio_ports.h"

#include <optional>

#include "clapbridge/clap_extensions.h"
#include "clapbridge/clap_plugin_instance.h"
#include "framework/bus/configuration.h"
#include "support/strcopy.h"
#include "tarnic/component/component_impl.h"
#include "tarnic/instances/guard.h"

namespace clapbridge {
namespace {

// Answers the host's port queries from the processor's bus configuration: portsCount gives the
// number of audio buses on one side, and portsGet describes one of them. Both reach the component
// through coreOf, make their bus calls inside recoverPanic and keep no state of their own. Without
// a component or a configuration the host sees no ports.
bus::Direction directionOf(bool is_input) {
  return is_input ? bus::Direction::Input : bus::Direction::Output;
}

uint32_t portsCount(const clap::plugin* plugin, bool is_input) {
  tarnic::componentImpl* c = coreOf(plugin);
  if (c == nullptr) return 0;
  return tarnic::recoverPanic(
      "clap audio_ports.count",
      [&]() -> uint32_t {
        bus::Configuration* buses = c->buses();
        if (buses == nullptr) return 0;
        const int32_t n = buses->GetBusCount(bus::MediaType::Audio, directionOf(is_input));
        // A negative count would become a huge unsigned number in the cast, so it is answered as
        // 0.
        return n > 0 ? static_cast<uint32_t>(n) : 0;
      },
      0u);
}

bool portsGet(const clap::plugin* plugin, uint32_t index, bool is_input,
              clap::audio_port_info* info) {
  tarnic::componentImpl* c = coreOf(plugin);
  // The index is narrowed to int32_t below; a value above INT32_MAX would turn negative there.
  if (c == nullptr || info == nullptr || index > static_cast<uint32_t>(INT32_MAX)) return false;
  return tarnic::recoverPanic(
      "clap audio_ports.get",
      [&]() -> bool {
        bus::Configuration* buses = c->buses();
        if (buses == nullptr) return false;
        const int32_t i = static_cast<int32_t>(index);
        std::optional<bus::Info> b =
            buses->GetBusInfo(bus::MediaType::Audio, directionOf(is_input), i);
        if (!b) return false;
        std::optional<bus::Info> other =
            buses->GetBusInfo(bus::MediaType::Audio, directionOf(!is_input), i);
        *info = clap::audio_port_info{};
        info->id = index;
        support::copyTruncated(info->name, sizeof info->name, b->Name);
        info->flags = b->BusType == bus::Type::Main ? clap::AUDIO_PORT_IS_MAIN : 0;
        info->channel_count = static_cast<uint32_t>(b->ChannelCount > 0 ? b->ChannelCount : 0);
        info->port_type = b->ChannelCount == 2   ? clap::PORT_STEREO
                          : b->ChannelCount == 1 ? clap::PORT_MONO
                                                 : nullptr;
        // Stereo input 0 and stereo output 0 each name 0 as their pair. If input 0 is mono and
        // output 0 stereo, or one of them is absent, the answer is INVALID_ID.
        info->in_place_pair =
            other && other->ChannelCount == b->ChannelCount ? index : clap::INVALID_ID;
        return true;
      },
      false);
}

}  // namespace

const clap::plugin_audio_ports audioPortsExtension = {portsCount, portsGet};

}  // namespace clapbridge
