/*
 * Loads a plug-in bundle, starts one instance through the driver and opens its editor in a host
 * window. The run loop reads its time from a member that tick() moves on, so the tests decide how
 * far its clock gets; shownFrame waits in real time with a limit instead. Failures are recorded
 * with ADD_FAILURE, and callers test ok() or the returned pointer before going on.
 */
#include "tests/delay-editor/delay_host.h"

#include <gtest/gtest.h>

namespace delaytest {

using namespace std::chrono_literals;

// A failed load, lookup or start returns with driver null, which is what ok() checks.
delayHost::delayHost(double sampleRate, const char* bundle, const char* className) {
  loop = host::RunLoop::create([this] { return now; });
  if (support::Error err = host::Module::Load(bundle, &module)) {
    ADD_FAILURE() << err.message();
    return;
  }
  const host::ClassInfo* cls = module->findClass(className);
  if (cls == nullptr) {
    ADD_FAILURE() << "no class " << className;
    return;
  }
  driver = std::make_unique<host::Driver>(module->factory());
  host::Driver::Config config;
  config.sampleRate = sampleRate;
  config.maxBlock = 64;
  if (support::Error err = driver->start(cls->cid.data(), config)) {
    ADD_FAILURE() << err.message();
    driver.reset();
    return;
  }
  if (support::Error err = params.read(driver->controller())) ADD_FAILURE() << err.message();
}

// The instance's code lives in the module, so the driver must go before the module is released.
delayHost::~delayHost() {
  if (driver) driver->stop();
  driver.reset();
  module.reset();
}

std::unique_ptr<hostwin::EditorSession> delayHost::open(float scale) {
  hostwin::SessionOptions o;
  o.scale = scale;
  o.title = "delay editor test";
  o.managed = false;
  o.x = kAt;
  o.y = kAt;
  std::unique_ptr<hostwin::EditorSession> s;
  if (support::Error err = hostwin::EditorSession::Open(controller(), *loop, o, &s)) {
    ADD_FAILURE() << err.message();
    return nullptr;
  }
  // A missing first frame fails the test, but the session is still returned.
  if (!s->WaitFirstFrame(5s)) ADD_FAILURE() << "no first frame";
  return s;
}

void delayHost::tick(int n) {
  for (int i = 0; i < n; ++i) {
    // The clock moves before the round runs, so each round sees its new time; three ticks add 48
    // ms.
    now += 16ms;
    loop->RunOnce(0ms);
  }
}

void delayHost::settle(hostwin::EditorSession& s) {
  tick(2);
  s.window().Sync();
  s.window().ResetDamage();
}

double delayHost::value(vst3::ParamID id) const {
  vst3::IEditController* c = controller();
  return c->vtbl->getParamNormalized(c, id);
}

pngio::RgbaImage shownFrame(hostwin::EditorSession& s) {
  hostwin::HostWindow& w = s.window();
  EXPECT_TRUE(w.WaitFor([&] { return w.damage().coveredAt(1).has_value(); },
                        std::chrono::steady_clock::now() + 3s))
      << "no frame drawn";
  w.Sync();
  pngio::RgbaImage img;
  if (support::Error err = w.Capture(img)) ADD_FAILURE() << err.message();
  return img;
}

void resetInput(xhost::Host& x) {
  for (uint32_t sym : {0xFFE1u, 0xFFE3u}) {  // Shift_L, Control_L
    if (uint8_t code = x.keycodeOf(sym)) x.key(code, false);
  }
  xhost::resetFocus(x);
}

}  // namespace delaytest
