// A host for the delay's own editor, as the tests drive it: the built
// bundle loaded like a host loads it, one instance processing, a run loop
// whose clock the test steps (one tick() is one 16 ms editor tick), and
// the editor in an unmanaged host window at a fixed place of the screen,
// so XTEST input can be aimed at logical positions.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "host/driver.h"
#include "host/module.h"
#include "host/parameters.h"
#include "host/png/rgba_image.h"
#include "host/run_loop.h"
#include "host/window/editor_session.h"
#include "tests/native/x_host.h"

namespace delaytest {

// The host window's top left corner on the screen.
inline constexpr int32_t kAt = 40;

// Parameter ids of the delay (and its program selector).
enum : vst3::ParamID { kLength = 0, kFeedback = 1, kInvert = 2, kDry = 3, kWet = 4, kProgram = 5 };

class delayHost {
 public:
  // Another bundle's class instead of the delay: the host window's churn
  // runs on the probe plug-in as well.
  explicit delayHost(double sampleRate = 44100, const char* bundle = CORVEL_BUNDLE_DIR,
                     const char* className = "Corvel");
  ~delayHost();
  bool ok() const { return driver != nullptr && driver->controller() != nullptr; }

  std::unique_ptr<hostwin::EditorSession> open(float scale = 1);
  // One editor tick: the loop's clock moves on by 16 ms and runs what is
  // due, then reads the host window's events.
  void tick(int n = 1);
  // Two ticks and a round trip: everything the editor sent before is on the
  // server and its damage is counted; then the count starts afresh. (The
  // first tick's round trip covers what came before it, the second one the
  // first tick's drawing.)
  void settle(hostwin::EditorSession& s);
  vst3::IEditController* controller() const { return driver->controller(); }
  std::vector<host::HandlerCall> calls() const { return driver->handler().calls(); }
  void clearCalls() { driver->handler().clear(); }
  double value(vst3::ParamID id) const;

  std::unique_ptr<host::Module> module;
  std::unique_ptr<host::Driver> driver;
  host::ParameterList params;
  host::RunLoop::TimePoint now{};
  host::ObjectRef<host::RunLoop> loop;
};

// The frame the editor shows once the server has it: waits (reading
// events, running no tick) until a whole frame was drawn since the last
// ResetDamage, then reads the window back.
pngio::RgbaImage shownFrame(hostwin::EditorSession& s);

// Gives the keyboard focus back to whatever is under the pointer, as the
// server has it at start, and lets go of modifier keys.
void resetInput(xhost::Host& x);

}  // namespace delaytest
