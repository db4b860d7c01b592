// Our declarations of "clap.posix-fd-support": file descriptors watched by
// the host's loop (an editor's X connection).
//
// Contract. The plug-in offers on_fd before it calls register_fd. Watching
// is level-triggered: a writable fd keeps firing, so drop WRITE with
// modify_fd when done; unregister_fd before closing the fd; never register
// one fd twice. Everything on the main thread. A host may offer timers and
// not this.
#pragma once

#include "clap/clap_plugin.h"

namespace clap {

inline constexpr char EXT_POSIX_FD_SUPPORT[] = "clap.posix-fd-support";

inline constexpr clap::posix_fd_flags POSIX_FD_READ = 1;
inline constexpr clap::posix_fd_flags POSIX_FD_WRITE = 2;
inline constexpr clap::posix_fd_flags POSIX_FD_ERROR = 4;

struct plugin_posix_fd_support {
  // flags: what happened.
  void (*on_fd)(const clap::plugin* plugin, int fd, clap::posix_fd_flags flags);
};

struct host_posix_fd_support {
  bool (*register_fd)(const clap::host* host, int fd, clap::posix_fd_flags flags);
  bool (*modify_fd)(const clap::host* host, int fd, clap::posix_fd_flags flags);
  bool (*unregister_fd)(const clap::host* host, int fd);
};

}  // namespace clap
