// libxcb writes to its socket without MSG_NOSIGNAL, so a write after the X
// server died raises SIGPIPE, whose default action kills the host. A guard
// blocks SIGPIPE on the calling thread for the duration of one operation and
// swallows a SIGPIPE that the operation raised; the host's own disposition
// and signal mask are left as they were.
#pragma once

#include <signal.h>

namespace native {

class sigpipeGuard {
 public:
  sigpipeGuard();
  ~sigpipeGuard();
  sigpipeGuard(const sigpipeGuard&) = delete;
  sigpipeGuard& operator=(const sigpipeGuard&) = delete;

 private:
  sigset_t old_;
  bool pendingBefore_ = false;
};

// Blocks every signal in threads created until the returned mask is
// restored, so the clipboard's serving thread never takes a host's signal
// (nor a SIGPIPE).
sigset_t blockAllSignals();
void restoreSignals(const sigset_t& old);

}  // namespace native
