/*
 * Opens a plug-in's LV2 UI in a host window, either to be operated until it closes or to be
 * captured once as a PNG. Both commands fill an lv2Session through openSession, which finds the
 * UI, opens its binary, creates the window and then the UI inside it; each step needs the results
 * before it. A loop then alternates the UI's idle call with a wait on the window of about one
 * tick. While editing, a value the UI writes goes to the plug-in's port, where built with lilv,
 * and back to the UI.
 */
#include "tools/corvel-host/lv2ui_commands.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/corvel-host/edit_session.h"

#if CORVEL_HOST_LV2
#include "host/lv2/lv2_instance.h"
#include "host/lv2/lv2_world.h"
#endif
#include "host/lv2ui/lv2ui_bundle.h"
#include "host/lv2ui/lv2ui_host.h"
#include "host/png/png.h"
#include "host/window/host_window.h"
#include "support/format.h"

namespace host {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The host's idle rate: the editor's own tick.
constexpr auto kIdle = 16ms;
// The DSP side's rate and the block run on each idle round (16 ms of it).
constexpr double kRate = 44100;
// 44100 * 0.016 is 705.6 frames, rounded up to a whole frame.
constexpr uint32_t kBlock = 706;

// A URI, not a path: a scheme ("x:...") with no '/' before the colon.
bool isURI(const std::string& target) {
  // With no '/' at all, find returns npos, which is greater than any colon position, so "urn:a:b"
  // passes without a separate test.
  const size_t colon = target.find(':');
  return colon != std::string::npos && colon > 0 && target.find('/') > colon;
}

struct lv2Session {
  lv2host::uiTarget target;
  std::unique_ptr<lv2host::uiModule> module;
  std::unique_ptr<hostwin::HostWindow> window;
  std::unique_ptr<lv2host::uiHost> ui;
  Clock::time_point opened{};

  // The UI goes first because it lives inside the window and runs code from the module. The module
  // is a member, so it is released only after this body has finished.
  ~lv2Session() {
    ui.reset();
    window.reset();
  }
};

// Empty when the index is not among the input controls; the caller then shows the bare number.
std::optional<std::string> portName(const lv2host::uiTarget& t, uint32_t index) {
  for (const lv2host::controlPort& p : t.inputs) {
    if (p.index == index) return p.name;
  }
  return std::nullopt;
}

support::Error openSession(const std::string& bundle, const std::string& selector, float scale,
                           const std::string& title, bool managed, lv2Session& s) {
  // An empty DISPLAY counts as unset. Testing it first gives this message before any bundle or
  // window is opened.
  if (getenv("DISPLAY") == nullptr || *getenv("DISPLAY") == '\0') {
    return support::errorf("no X display (DISPLAY is not set); the editor needs one");
  }
  if (auto err = lv2host::findUI(bundle, selector, s.target)) return err;
  if (auto err = lv2host::uiModule::Open(s.target.binary, &s.module)) return err;
  const LV2UI_Descriptor* d = s.module->Find(s.target.uiURI);
  if (!d) return support::errorf("%q does not offer the UI %q", s.target.binary, s.target.uiURI);

  hostwin::WindowOptions w;
  // Empty: the plug-in's name, as edit's VST3 window has it.
  w.title = title.empty() ? s.target.pluginName + " - corvel-host" : title;
  // Only a starting size: the window takes its real one when the UI asks for it through onResize
  // below.
  w.width = 1;
  w.height = 1;
  w.managed = managed;
  if (auto err = hostwin::HostWindow::Open(w, &s.window)) return err;
  // Only the screenshot opens an unmanaged window, and only it reads the damage.
  if (!managed) s.window->TrackDamage();
  lv2host::uiOptions o;
  // As a VST3 host that sends no scale: the UI then takes the desktop's.
  if (scale != 1) o.scale = scale;
  // The callback holds a raw pointer, which stays valid because the session destroys the UI before
  // the window. Resize's true becomes 0, the success value of an LV2 UI resize.
  hostwin::HostWindow* window = s.window.get();
  o.onResize = [window](int width, int height) { return window->Resize(width, height) ? 0 : 1; };
  // Taken before the UI is created, so the time reported by the screenshot includes the UI's own
  // start.
  s.opened = Clock::now();
  return lv2host::uiHost::Open(d, s.target.pluginURI, s.window->id(), o, &s.ui);
}

std::atomic<bool> interrupted{false};
// Does nothing but store the flag, since little else is allowed in a signal handler; the edit loop
// tests it.
void onSignal(int) { interrupted.store(true); }

}  // namespace

support::Error lv2Edit(const EditOptions& opt) {
  // Writing to a closed pipe or socket then returns an error instead of ending the process.
  signal(SIGPIPE, SIG_IGN);
  lv2Session s;
  if (auto err = openSession(opt.bundle, opt.classSelector, opt.scale, "", true, s)) {
    return err;
  }
  bool closing = false;
  s.window->onCloseRequest = [&] { closing = true; };
  s.window->onConnectionLost = [&] {
    say("the X connection was lost");
    closing = true;
  };
  s.window->onKey = [&](const hostwin::HostKey& k) {
    if (k.press) say("key passed to the host: keycode " + std::to_string(k.keycode));
  };
  lv2host::uiHost* ui = s.ui.get();
#if CORVEL_HOST_LV2
  // The plug-in itself beside its UI, as a host runs both: every idle round
  // runs a block of silence through it.
  std::unique_ptr<Lv2World> world;
  if (auto err = Lv2World::Load(isURI(opt.bundle) ? "" : opt.bundle, &world)) return err;
  std::unique_ptr<Lv2Instance> dsp;
  if (auto err = Lv2Instance::Create(*world, s.target.pluginURI, kRate, kBlock, &dsp)) return err;
  // Declared after dsp and world, so it runs before either is destroyed: the instance is
  // deactivated and freed while its world still exists.
  struct endDsp {
    std::unique_ptr<Lv2Instance>& dsp;
    ~endDsp() {
      if (dsp) dsp->deactivate();
      dsp.reset();
    }
  } endDspOnExit{dsp};
  dsp->activate();
  std::vector<float> output;
#endif
  // What the DSP side of a host does with a write: it takes the value and
  // the UI hears it back as the port's value.
  ui->onWrite = [&, ui](uint32_t port, float value) {
#if CORVEL_HOST_LV2
    // The UI names a port by index and the instance by symbol. An index that matches no input
    // control sets nothing here but is still echoed to the UI.
    for (const lv2host::controlPort& p : s.target.inputs) {
      if (p.index == port) dsp->setControl(p.symbol, value);
    }
#endif
    ui->PortEvent(port, value);
  };
  auto describe = [&](const std::string& call) {
    // "write <port> <value>" and "touch <port> on|off", the port by name.
    const size_t a = call.find(' '), b = call.find(' ', a + 1);
    // Text without two spaces, and resize calls, are returned as they are. "write 4 0.5" has its
    // spaces at 5 and 7, so the 4 between them is the port to be named.
    if (a == std::string::npos || b == std::string::npos || call.starts_with("resize")) return call;
    const uint32_t port = static_cast<uint32_t>(std::stoul(call.substr(a + 1, b - a - 1)));
    const std::optional<std::string> name = portName(s.target, port);
    return call.substr(0, a) + " " + (name ? support::quote(*name) : std::to_string(port)) +
           call.substr(b);
  };

  struct sigaction sa = {};
  sa.sa_handler = onSignal;
  struct sigaction old = {};
  sigaction(SIGINT, &sa, &old);
  say("editor open; close its window (or press Ctrl+C) to quit");
  // Shows the calls collected while the UI was being opened, before the first idle round adds
  // more.
  for (const std::string& c : ui->Take()) say(describe(c));
  while (!closing && !interrupted.load()) {
    if (ui->Idle() != 0) {
      say("the UI closed");
      break;
    }
    for (const std::string& c : ui->Take()) say(describe(c));
#if CORVEL_HOST_LV2
    // The samples are not played or kept; clearing stops them from piling up from round to round.
    output.clear();
    dsp->run({}, kBlock, output);
#endif
    s.window->WaitFor([&] { return closing || interrupted.load(); }, Clock::now() + kIdle);
  }
  // The previous handler is put back and the flag cleared, so that a later call in this process
  // does not stop at once.
  sigaction(SIGINT, &old, nullptr);
  interrupted.store(false);
  s.ui->Close();
  return {};
}

support::Error lv2Screenshot(const ScreenshotOptions& opt) {
  signal(SIGPIPE, SIG_IGN);
  if (opt.normalized) {
    return support::errorf("--normalized does not apply to an LV2 plug-in: its values are plain");
  }
  lv2Session s;
  if (auto err = openSession(opt.bundle, opt.classSelector, opt.scale, "corvel-host screenshot",
                             false, s)) {
    return err;
  }
  for (const Assignment& a : opt.sets) {
    const lv2host::controlPort* port = nullptr;
    std::string names;
    // The loop runs to the end because it also gathers the names for the error text; if several
    // ports match, the last one is used.
    for (const lv2host::controlPort& p : s.target.inputs) {
      if (a.target == p.name || a.target == p.symbol) port = &p;
      names += (names.empty() ? "" : ", ") + support::quote(p.name);
    }
    if (!port) return support::errorf("unknown parameter %q (parameters: %s)", a.target, names);
    char* end = nullptr;
    const float v = std::strtof(a.value.c_str(), &end);
    // The number must use up the whole text, so "0.5dB" is refused. Empty text needs its own test,
    // as strtof stops at its terminator too.
    if (a.value.empty() || *end != '\0') {
      return support::errorf("%q: %q is not a number", a.target, a.value);
    }
    s.ui->PortEvent(port->index, v);
  }
  // Damage from before the settings is dropped, so the frame waited for is one drawn after them.
  s.window->ResetDamage();
  const Clock::time_point deadline = Clock::now() + 5s;
  std::optional<Clock::time_point> at;
  while (!at && Clock::now() < deadline) {
    if (s.ui->Idle() != 0) return support::errorf("the UI closed before its first frame");
    s.window->WaitFor([&] { return s.window->damage().coveredAt(1).has_value(); },
                      Clock::now() + kIdle);
    at = s.window->damage().coveredAt(1);
  }
  if (!at) return support::errorf("no frame from the editor in 5 s");
  s.window->Sync();
  const double ms = std::chrono::duration<double, std::milli>(*at - s.opened).count();
  pngio::RgbaImage image;
  if (auto err = s.window->Capture(image)) return err;
  s.ui->Close();
  if (auto err = pngio::WriteFile(opt.output, image)) return err;
  std::fprintf(stderr, "first frame after %.1f ms\n", ms);
  std::printf("%s: %d x %d\n", opt.output.c_str(), image.width, image.height);
  return {};
}

}  // namespace host
