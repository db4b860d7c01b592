// Our declarations of "clap.latency".
//
// Contract. get is asked on the main thread while being activated or
// active. The latency changes only inside activate (host changed() there);
// otherwise request_restart first.
#pragma once

#include "clap/clap_plugin.h"

namespace clap {

inline constexpr char EXT_LATENCY[] = "clap.latency";

struct plugin_latency {
  uint32_t (*get)(const clap::plugin* plugin);  // frames
};

struct host_latency {
  void (*changed)(const clap::host* host);  // only while being activated
};

}  // namespace clap
