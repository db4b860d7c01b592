// Our declarations of "clap.timer-support": periodic main-thread callbacks
// from the host's loop.
//
// Contract. The plug-in offers on_timer before it calls register_timer (a
// host may treat a registration without it as a fatal logic error). The host
// picks the id and may lengthen a very short period; 30 Hz must work.
// Everything on the main thread; unregister only ids the host gave.
#pragma once

#include "clap/clap_plugin.h"

namespace clap {

inline constexpr char EXT_TIMER_SUPPORT[] = "clap.timer-support";

struct plugin_timer_support {
  void (*on_timer)(const clap::plugin* plugin, clap::id timer_id);
};

struct host_timer_support {
  bool (*register_timer)(const clap::host* host, uint32_t period_ms, clap::id* timer_id);
  bool (*unregister_timer)(const clap::host* host, clap::id timer_id);
};

}  // namespace clap
