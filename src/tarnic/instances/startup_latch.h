// The start-up latch between the library's load-time registration and the
// exported entry points.
//
// The registration object of TARNIC_REGISTER_PRODUCT
// (api/product_registration.h) begins and finishes the latch around its own
// work, on the loading thread, whatever the work gives: an author has
// nothing to release and nothing to forget.
// The entry points call waitForStartup first:
//   - registration finished (or failed and logged): returns at once, the
//     steady case;
//   - the module has no TARNIC_REGISTER_PRODUCT: writes "tarnic: no product
//     registered at load; the factory offers no classes" once and returns;
//     nothing ever waits for a registration that does not exist;
//   - registration still running on another thread: waits for it, but never
//     longer than kStartupWaitLimit (then one line, and the entry answers
//     with what is published).
// All of it is safe on any thread and before any static initialiser ran.
#pragma once

#include <chrono>

namespace tarnic {

inline constexpr std::chrono::milliseconds kStartupWaitLimit{10000};

void waitForStartup() noexcept;

// --- for the registration object and the tests ---

void beginStartup() noexcept;
void finishStartup() noexcept;
// waitForStartup with another limit and an explicit answer to "does this
// module register a product".
void waitForStartup(std::chrono::milliseconds limit, bool moduleRegisters) noexcept;

}  // namespace tarnic
