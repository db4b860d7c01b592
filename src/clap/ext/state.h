// Our declarations of "clap.state": the plug-in's own bytes, saved and
// loaded through the host's streams, and the host's mark_dirty.
//
// Contract. save and load run on the main thread, possibly while the audio
// thread processes. Both loop over short reads and writes (clap/stream.h).
// A short or malformed stream makes load answer false and leaves the state
// as it was.
#pragma once

#include "clap/clap_plugin.h"
#include "clap/stream.h"

namespace clap {

inline constexpr char EXT_STATE[] = "clap.state";

struct plugin_state {
  bool (*save)(const clap::plugin* plugin, const clap::ostream* stream);
  bool (*load)(const clap::plugin* plugin, const clap::istream* stream);
};

struct host_state {
  // State changed other than through a parameter.
  void (*mark_dirty)(const clap::host* host);
};

}  // namespace clap
