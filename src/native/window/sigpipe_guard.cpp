/*
 * Blocks SIGPIPE on the calling thread and, before the old mask returns, takes back one that
 * became pending meanwhile.
 */
#include "native/window/sigpipe_guard.h"

#include <pthread.h>

#include <ctime>

namespace native {

namespace {

bool sigpipePending() {
  sigset_t pending;
  sigemptyset(&pending);
  return sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

}  // namespace

sigpipeGuard::sigpipeGuard() {
  sigset_t block;
  sigemptyset(&block);
  sigaddset(&block, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &block, &old_);
  pendingBefore_ = sigpipePending();
}

sigpipeGuard::~sigpipeGuard() {
  // A SIGPIPE already pending at construction is the host's and stays pending. The zero timeout
  // keeps the wait from blocking, and it must precede the unmasking, which would deliver the
  // signal.
  if (!pendingBefore_ && sigpipePending()) {
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGPIPE);
    const timespec zero{0, 0};
    sigtimedwait(&only, nullptr, &zero);
  }
  pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

sigset_t blockAllSignals() {
  sigset_t all, old;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &old);
  return old;
}

void restoreSignals(const sigset_t& old) { pthread_sigmask(SIG_SETMASK, &old, nullptr); }

}  // namespace native
