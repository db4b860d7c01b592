#include "tarnic/instances/startup_latch.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string_view>
#include <thread>

// Defined, hidden, by TARNIC_REGISTER_PRODUCT in the module's own code. The
// reference is weak, so a module without the macro still links and the
// address is null: known before any code of the module runs.
extern "C" [[gnu::weak, gnu::visibility("hidden")]] const bool tarnic_product_registered;

namespace tarnic {

namespace {

enum : int { kIdle, kRunning, kDone };

// Constant-initialised, so it is valid before any static initialiser runs.
constinit std::atomic<int> startupState{kIdle};
constinit std::atomic<bool> reported{false};

void writeLine(std::string_view line) noexcept {
  while (!line.empty()) {
    ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    line.remove_prefix(size_t(n));
  }
}

void reportOnce(std::string_view line) noexcept {
  if (!reported.exchange(true, std::memory_order_relaxed)) writeLine(line);
}

}  // namespace

void beginStartup() noexcept { startupState.store(kRunning, std::memory_order_release); }

void finishStartup() noexcept { startupState.store(kDone, std::memory_order_release); }

void waitForStartup(std::chrono::milliseconds limit, bool moduleRegisters) noexcept {
  if (startupState.load(std::memory_order_acquire) == kDone) return;
  if (!moduleRegisters) {
    reportOnce("tarnic: no product registered at load; the factory offers no classes\n");
    return;
  }
  // Only a host calling in while the library is still being loaded gets
  // here; registration takes microseconds, so polling costs nothing.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (startupState.load(std::memory_order_acquire) != kDone) {
    if (std::chrono::steady_clock::now() >= deadline) {
      reportOnce("tarnic: start-up still unfinished; answering without it\n");
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void waitForStartup() noexcept {
  waitForStartup(kStartupWaitLimit, &tarnic_product_registered != nullptr);
}

}  // namespace tarnic
