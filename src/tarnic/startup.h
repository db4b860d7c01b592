// The start-up latch between the library's load-time registration and the
// exported entry points.
//
// The effect's start-up code calls StartupFinished once its registration is
// done; the entry points call waitForStartup first, so a host calling them
// from another thread while the library is still initialising waits. Both
// are safe on any thread; waitForStartup returns at once after release.
#pragma once

namespace tarnic {

void StartupFinished() noexcept;

void waitForStartup() noexcept;

}  // namespace tarnic
