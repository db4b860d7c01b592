/*
 * Starts the plug-in under test, opens editor sessions on it and computes the picture a given
 * state should show. Failures are recorded in the running test instead of thrown, so callers must
 * check for a null driver or session before going on.
 */
#include "tests/host-window/probe_host.h"

#include <gtest/gtest.h>

namespace probetest {

probeHost::probeHost() {
  if (support::Error err = host::Module::Load(PROBE_BUNDLE, &module)) {
    ADD_FAILURE() << err.message();
    return;
  }
  driver = std::make_unique<host::Driver>(module->factory());
  host::Driver::Config config;
  config.maxBlock = 64;
  if (support::Error err = driver->start(module->classes().at(0).cid.data(), config)) {
    ADD_FAILURE() << err.message();
  }
}

probeHost::~probeHost() {
  // The driver works on objects from the module's factory, so it is stopped and destroyed before
  // the module goes.
  if (driver) driver->stop();
  driver.reset();
  module.reset();
}

std::unique_ptr<hostwin::EditorSession> probeHost::open(float scale, int32_t x, int32_t y) {
  hostwin::SessionOptions o;
  o.scale = scale;
  o.title = "probe host";
  o.managed = false;
  o.x = x;
  o.y = y;
  std::unique_ptr<hostwin::EditorSession> s;
  if (support::Error err = hostwin::EditorSession::Open(controller(), *loop, o, &s)) {
    ADD_FAILURE() << err.message();
  }
  return s;
}

pngio::RgbaImage probeImage(int scale, double level, bool focused) {
  pngio::RgbaImage img{200 * scale, 100 * scale, {}};
  img.pixels.resize(static_cast<size_t>(img.width) * img.height * 4);
  for (int32_t y = 0; y < img.height; ++y) {
    for (int32_t x = 0; x < img.width; ++x) {
      uint8_t c[3] = {40, 60, 80};
      // At scale 2 and level 0.25 the bar fills columns 0 to 99 and rows 80 to 119.
      if (y >= 40 * scale && y < 60 * scale && x < static_cast<int32_t>(level * 200 * scale)) {
        c[0] = 220, c[1] = 180, c[2] = 60;
      }
      if (x < 10 * scale && y < 10 * scale) c[0] = c[1] = c[2] = focused ? 255 : 90;
      uint8_t* p = img.at(x, y);
      p[0] = c[0], p[1] = c[1], p[2] = c[2], p[3] = 255;
    }
  }
  return img;
}

bool showsSoon(hostwin::EditorSession& s, const pngio::RgbaImage& want) {
  pngio::RgbaImage got;
  // An error from Capture counts as not there yet, so the comparison is tried again until the time
  // runs out.
  return s.RunUntil(
      [&] { return !s.window().Capture(got) && pngio::DifferingPixels(got, want) == 0; },
      std::chrono::milliseconds(3000));
}

}  // namespace probetest
