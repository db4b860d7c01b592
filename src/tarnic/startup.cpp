#include "tarnic/startup.h"

#include <atomic>

namespace tarnic {

namespace {
// Constant-initialised, so it is valid before any static initialiser runs.
constinit std::atomic<bool> startupDone{false};
}  // namespace

void StartupFinished() noexcept {
  startupDone.store(true, std::memory_order_release);
  startupDone.notify_all();
}

void waitForStartup() noexcept {
  while (!startupDone.load(std::memory_order_acquire)) startupDone.wait(false);
}

}  // namespace tarnic
