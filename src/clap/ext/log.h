// Our declaration of "clap.log" (host side only). Thread-safe; the host
// copies the message. Not for the audio thread's steady state.
#pragma once

#include "clap/clap_plugin.h"

namespace clap {

inline constexpr char EXT_LOG[] = "clap.log";

// Named LOG_SEVERITY_*, not by the published name minus its prefix:
// LOG_DEBUG, LOG_INFO and LOG_WARNING are <syslog.h>'s macros.
inline constexpr clap::log_severity LOG_SEVERITY_DEBUG = 0;
inline constexpr clap::log_severity LOG_SEVERITY_INFO = 1;
inline constexpr clap::log_severity LOG_SEVERITY_WARNING = 2;
inline constexpr clap::log_severity LOG_SEVERITY_ERROR = 3;
inline constexpr clap::log_severity LOG_SEVERITY_FATAL = 4;
// How a plug-in reports a host breaking the rules.
inline constexpr clap::log_severity LOG_SEVERITY_HOST_MISBEHAVING = 5;
inline constexpr clap::log_severity LOG_SEVERITY_PLUGIN_MISBEHAVING = 6;

struct host_log {
  void (*log)(const clap::host* host, clap::log_severity severity, const char* msg);
};

}  // namespace clap
