// Our declaration of "clap.thread-check" (host side only): which thread a
// call arrived on. Thread-safe. A host may lack it; the plug-in then works
// without the checks.
#pragma once

#include "clap/clap_plugin.h"

namespace clap {

inline constexpr char EXT_THREAD_CHECK[] = "clap.thread-check";

struct host_thread_check {
  bool (*is_main_thread)(const clap::host* host);
  bool (*is_audio_thread)(const clap::host* host);
};

}  // namespace clap
