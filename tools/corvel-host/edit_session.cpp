/*
 * Prints lines for the edit commands and routes SIGINT to the active run loop through atomics that
 * the handler can reach.
 */
#include "tools/corvel-host/edit_session.h"

#include <signal.h>

#include <atomic>
#include <cstdio>

namespace host {

namespace {

std::atomic<RunLoop*> stopping{nullptr};
std::atomic<bool> interrupted{false};
struct sigaction previous = {};

void onSignal(int) {
  // Set before the loop is stopped, so code running after the loop already sees ctrlCPressed()
  // return true.
  interrupted.store(true);
  if (RunLoop* loop = stopping.load()) loop->Stop();
}

}  // namespace

void say(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void stopOnCtrlC(RunLoop* loop) {
  interrupted.store(false);
  // Stored before the handler is installed, so the first signal finds its loop.
  stopping.store(loop);
  signal(SIGPIPE, SIG_IGN);
  struct sigaction sa = {};
  sa.sa_handler = onSignal;
  sigaction(SIGINT, &sa, &previous);
}

void endStopOnCtrlC() {
  sigaction(SIGINT, &previous, nullptr);
  stopping.store(nullptr);
}

bool ctrlCPressed() { return interrupted.load(); }

}  // namespace host
