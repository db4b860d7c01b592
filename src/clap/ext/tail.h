// Our declarations of "clap.tail".
//
// Contract. get, on the main or the audio thread while active: frames of
// output that may follow the end of the input; any value >= INT32_MAX means
// endless. The host's changed() is called from process when it moves.
#pragma once

#include "clap/clap_plugin.h"

namespace clap {

inline constexpr char EXT_TAIL[] = "clap.tail";

struct plugin_tail {
  uint32_t (*get)(const clap::plugin* plugin);
};

struct host_tail {
  void (*changed)(const clap::host* host);  // audio thread
};

}  // namespace clap
