// The plug-in record's functions: life cycle, process and extensions.
#pragma once

#include <cstdint>

#include "clap/clap_plugin.h"

namespace clapbridge {

// A new instance of class `classIndex` for `host`, or null. No host call
// here: the host is first called in init.
const clap::plugin* createPlugin(const clap::host* host, const clap::plugin_descriptor* desc,
                                 int32_t classIndex);

// The plug-in's process (process_block.cpp).
clap::process_status processEntry(const clap::plugin* plugin, const clap::process* process);

}  // namespace clapbridge
