// A host for the probe plug-in: the bundle loaded, one instance processing,
// a run loop on the real clock, and what the probe's editor is expected to
// show.
#pragma once

#include <memory>
#include <string>

#include "host/driver.h"
#include "host/module.h"
#include "host/png/rgba_image.h"
#include "host/run_loop.h"
#include "host/window/editor_session.h"
#include "tests/native/x_host.h"

namespace probetest {

class probeHost {
 public:
  probeHost();
  ~probeHost();

  // An unmanaged session at (x, y) of the screen; null (with a failure) when
  // it cannot open.
  std::unique_ptr<hostwin::EditorSession> open(float scale = 1, int32_t x = 0, int32_t y = 0);
  vst3::IEditController* controller() const { return driver->controller(); }
  std::vector<host::HandlerCall> calls() const { return driver->handler().calls(); }

  std::unique_ptr<host::Module> module;
  std::unique_ptr<host::Driver> driver;
  host::ObjectRef<host::RunLoop> loop = host::RunLoop::create();
};

// The probe's editor at `scale` with Level at `level` (0..1).
pngio::RgbaImage probeImage(int scale, double level, bool focused);

// Runs the session (ticks on the real clock) until the window shows
// `want`; false after 3 s.
bool showsSoon(hostwin::EditorSession& s, const pngio::RgbaImage& want);

}  // namespace probetest
