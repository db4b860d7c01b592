// The extension tables, each one static table for every instance.
#pragma once

#include "clap/ext/audio_ports.h"
#include "clap/ext/latency.h"
#include "clap/ext/params.h"
#include "clap/ext/state.h"
#include "clap/ext/tail.h"

namespace clapbridge {

extern const clap::plugin_audio_ports audioPortsExtension;
extern const clap::plugin_params paramsExtension;
extern const clap::plugin_state stateExtension;
extern const clap::plugin_latency latencyExtension;
extern const clap::plugin_tail tailExtension;

}  // namespace clapbridge
