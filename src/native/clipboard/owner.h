// The process-wide CLIPBOARD owner: its own X11 connection, an InputOnly
// window and one serving thread that answers other clients' requests, so
// copied text stays available while editor windows close and while the
// host's UI thread is busy.
//
// Lifecycle: created at the first copy; retired when another client takes
// the selection, when its connection fails, or when a later copy cannot
// confirm ownership (the next copy then makes a new one); stopped for good
// when the library is unloaded (or the process exits), with its thread
// joined before the code goes away.
//
// Threads: takeClipboard runs on any thread (the host's UI thread); the
// serving thread is the only thread this layer starts. One process-wide lock
// guards the current owner and each owner's text and state; it is never held
// while joining a thread.
#pragma once

#include <string_view>

#include "support/error.h"

namespace native {

inline constexpr size_t kMaxClipboardText = 65536;

// Makes the owner offer `text` (1 to kMaxClipboardText bytes, UTF-8).
support::Error takeClipboard(std::string_view text);

}  // namespace native
