// Our declarations of "clap.audio-ports": the plug-in's audio ports and the
// host's rescan. Without this extension a plug-in has no audio ports.
//
// Contract. Scanned on the main thread while inactive; the layout changes
// only while inactive. At most one main input and one main output, each at
// index 0. A stereo effect: one port each way, id 0, PORT_STEREO, 2
// channels, in_place_pair = the other side's id (0) to allow shared buffers.
#pragma once

#include "clap/clap_plugin.h"

namespace clap {

inline constexpr char EXT_AUDIO_PORTS[] = "clap.audio-ports";

inline constexpr char PORT_MONO[] = "mono";
inline constexpr char PORT_STEREO[] = "stereo";

// audio_port_info.flags
inline constexpr uint32_t AUDIO_PORT_IS_MAIN = 1;
inline constexpr uint32_t AUDIO_PORT_SUPPORTS_64BITS = 2;
inline constexpr uint32_t AUDIO_PORT_PREFERS_64BITS = 4;
inline constexpr uint32_t AUDIO_PORT_REQUIRES_COMMON_SAMPLE_SIZE = 8;

struct audio_port_info {
  clap::id id;  // stable; input and output ids may overlap
  char name[NAME_SIZE];
  uint32_t flags;
  uint32_t channel_count;
  const char* port_type;   // PORT_STEREO, ..., or null / empty
  clap::id in_place_pair;  // INVALID_ID: the host must not alias
};

struct plugin_audio_ports {
  uint32_t (*count)(const clap::plugin* plugin, bool is_input);
  // True when info was filled.
  bool (*get)(const clap::plugin* plugin, uint32_t index, bool is_input,
              clap::audio_port_info* info);
};

// host_audio_ports.rescan; all but NAMES only while inactive.
inline constexpr uint32_t AUDIO_PORTS_RESCAN_NAMES = 1;
inline constexpr uint32_t AUDIO_PORTS_RESCAN_FLAGS = 2;
inline constexpr uint32_t AUDIO_PORTS_RESCAN_CHANNEL_COUNT = 4;
inline constexpr uint32_t AUDIO_PORTS_RESCAN_PORT_TYPE = 8;
inline constexpr uint32_t AUDIO_PORTS_RESCAN_IN_PLACE_PAIR = 16;
inline constexpr uint32_t AUDIO_PORTS_RESCAN_LIST = 32;

struct host_audio_ports {
  bool (*is_rescan_flag_supported)(const clap::host* host, uint32_t flag);
  void (*rescan)(const clap::host* host, uint32_t flags);
};

}  // namespace clap
