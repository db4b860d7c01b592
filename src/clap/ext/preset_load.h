// Our declarations of "clap.preset-load/2": the host asks the plug-in to
// load a preset, a file or one built into the plug-in, and hears of loads.
//
// Contract. Main thread. LOCATION_PLUGIN names a built-in preset by
// load_key with location null. After a load the plug-in calls params
// rescan(PARAM_RESCAN_VALUES). The older draft id names the same table;
// answer both. Hosts learn of presets only through the preset-discovery
// factory, which these declarations do not cover.
#pragma once

#include "clap/clap_plugin.h"

namespace clap {

inline constexpr char EXT_PRESET_LOAD[] = "clap.preset-load/2";
inline constexpr char EXT_PRESET_LOAD_COMPAT[] = "clap.preset-load.draft/2";

// location_kind
inline constexpr uint32_t PRESET_DISCOVERY_LOCATION_FILE = 0;    // location is a path
inline constexpr uint32_t PRESET_DISCOVERY_LOCATION_PLUGIN = 1;  // location is null

struct plugin_preset_load {
  // load_key selects an entry inside a container, else null.
  bool (*from_location)(const clap::plugin* plugin, uint32_t location_kind, const char* location,
                        const char* load_key);
};

struct host_preset_load {
  // os_error 0 when the failure is not the system's.
  void (*on_error)(const clap::host* host, uint32_t location_kind, const char* location,
                   const char* load_key, int32_t os_error, const char* msg);
  void (*loaded)(const clap::host* host, uint32_t location_kind, const char* location,
                 const char* load_key);
};

}  // namespace clap
