// Our declaration of "clap.log" (host side only). Thread-safe; the host
// copies the message. Not for the audio thread's steady state.
#pragma once

#include "clap/plugin.h"

namespace clap {

inline constexpr char EXT_LOG[] = "clap.log";

inline constexpr clap::log_severity LOG_DEBUG = 0;
inline constexpr clap::log_severity LOG_INFO = 1;
inline constexpr clap::log_severity LOG_WARNING = 2;
inline constexpr clap::log_severity LOG_ERROR = 3;
inline constexpr clap::log_severity LOG_FATAL = 4;
// How a plug-in reports a host breaking the rules.
inline constexpr clap::log_severity LOG_HOST_MISBEHAVING = 5;
inline constexpr clap::log_severity LOG_PLUGIN_MISBEHAVING = 6;

struct host_log {
  void (*log)(const clap::host* host, clap::log_severity severity, const char* msg);
};

}  // namespace clap
