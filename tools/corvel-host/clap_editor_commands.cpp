// edit and screenshot through a .clap file: the editor embedded the way a
// CLAP host embeds it (host/clap/clap_editor.h) into the host's window,
// its timers and X connection served by the host's run loop.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "clap/events.h"
#include "clap/ext/params.h"
#include "host/clap/clap_editor.h"
#include "host/clap/clap_events.h"
#include "host/clap/clap_host.h"
#include "host/clap/clap_instance.h"
#include "host/clap/clap_module.h"
#include "host/png/png.h"
#include "host/window/host_window.h"
#include "support/format.h"
#include "tools/corvel-host/clap_commands.h"
#include "tools/corvel-host/edit_session.h"
#include "tools/corvel-host/whole_files.h"

namespace host {

namespace {

using namespace std::chrono_literals;

// Runs a CLAP plug-in's editor in a host window, either until the user closes it or just long
// enough to save its first frame. Both commands open a clapEditorInstance, activate it, create the
// editor, size a window from it and embed the editor there, in that order. clapEdit also runs an
// audio thread, whose output events readSent turns into sentEvent records that the main thread
// prints through describe. clapScreenshot has no such thread and applies its settings through
// flush.
constexpr uint32_t kBlock = 256;
constexpr double kRate = 44100;

// Called first in open, so a missing display is reported before the plug-in is loaded. An empty
// DISPLAY counts as unset.
support::Error needDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) {
    return support::errorf("no X display (DISPLAY is not set); the editor needs one");
  }
  return {};
}

// Plain copy of a parameter event that outlives the event list it came from; value stays 0 for
// gestures.
struct sentEvent {
  uint16_t type = 0;
  clap::id id = 0;
  double value = 0;
};

// Module, instance and parameters, with --set applied through flush (on the
// audio thread, as an active instance takes it).
struct clapEditorInstance {
  // Members are destroyed in reverse order, so the instance goes before the host it calls into and
  // the module its code lives in. Reordering them would break that.
  std::unique_ptr<ClapModule> module;
  const ClapDescriptor* desc = nullptr;
  ClapHost host;
  std::unique_ptr<ClapInstance> inst;
  std::vector<ClapParam> params;

  support::Error open(const std::string& path, const std::string& selector) {
    if (auto err = needDisplay()) return err;
    if (auto err = ClapModule::Load(path, &module)) return err;
    if (auto err = selectDescriptor(*module, selector, desc)) return err;
    if (auto err = ClapInstance::Create(*module, desc->id, host, &inst)) return err;
    params = readParams(*inst);
    return {};
  }

  // Needs an activated instance, since flush is called in the audio thread's role. All values are
  // resolved before the flush, so one bad setting leaves none applied. Events the plug-in sends
  // back are dropped.
  support::Error apply(const std::vector<Assignment>& sets) {
    if (sets.empty()) return {};
    ClapEventList in(64 * 1024, 1024), out(64 * 1024, 1024);
    for (const Assignment& a : sets) {
      clap::id id = 0;
      double v = 0;
      if (auto err = resolve(*inst, params, a, id, v)) return err;
      const clap::event_param_value e = paramValueEvent(0, id, v);
      if (!in.push(&e.header)) return support::errorf("too many --set options");
    }
    const auto* ext = inst->extension<clap::plugin_params>(clap::EXT_PARAMS);
    if (ext == nullptr) return support::errorf("the plug-in has no parameters");
    ClapHost::AudioThreadScope audio;
    ext->flush(inst->plugin(), in.input(), out.output());
    return {};
  }

  // Falls back to the number for an id missing from the list read at opening.
  std::string name(clap::id id) const {
    for (const ClapParam& p : params)
      if (p.info.id == id) return p.name;
    return support::format("%d", id);
  }

  // One line per gesture edge or value the plug-in sent: gesture begin
  // "Feedback", value "Feedback" 0.5 (50.0 %), gesture end "Feedback".
  // Main thread (the text comes from the plug-in's value_to_text).
  std::string describe(const sentEvent& e) const {
    if (e.type == clap::EVENT_PARAM_VALUE) {
      return support::format("value %q %v (%s)", name(e.id), e.value,
                             valueText(*inst, e.id, e.value));
    }
    return support::format("gesture %s %q",
                           e.type == clap::EVENT_PARAM_GESTURE_BEGIN ? "begin" : "end", name(e.id));
  }
};

// The parameter events of a process call's output, read on the audio
// thread; false for any other event.
bool readSent(const clap::event_header& h, sentEvent& out) {
  // Type numbers have their core meaning only in the core space, so this test comes first.
  if (h.space_id != clap::CORE_EVENT_SPACE_ID) return false;
  if ((h.type == clap::EVENT_PARAM_GESTURE_BEGIN || h.type == clap::EVENT_PARAM_GESTURE_END) &&
      h.size >= sizeof(clap::event_param_gesture)) {
    clap::event_param_gesture g;
    // The header is the first part of a larger event; the size test above makes sure the whole
    // struct is there to copy.
    std::memcpy(&g, &h, sizeof g);
    out = {h.type, g.param_id, 0};
    return true;
  }
  if (h.type == clap::EVENT_PARAM_VALUE && h.size >= sizeof(clap::event_param_value)) {
    clap::event_param_value v;
    std::memcpy(&v, &h, sizeof v);
    out = {h.type, v.param_id, v.value};
    return true;
  }
  return false;
}

support::Error openWindow(const std::string& title, bool managed, ClapEditor& editor,
                          ClapHost& host, std::unique_ptr<hostwin::HostWindow>* out) {
  uint32_t w = 0, h = 0;
  if (!editor.Size(&w, &h)) return support::errorf("gui.get_size failed");
  hostwin::WindowOptions wo;
  wo.title = title;
  wo.width = static_cast<int32_t>(w);
  wo.height = static_cast<int32_t>(h);
  wo.managed = managed;
  if (auto err = hostwin::HostWindow::Open(wo, out)) return err;
  hostwin::HostWindow* window = out->get();
  window->Serve(host.loop().runLoop());
  // The callback holds a bare pointer, good only while the window opened here exists.
  host.onResizeRequest = [window](uint32_t rw, uint32_t rh) {
    return window->Resize(static_cast<int32_t>(rw), static_cast<int32_t>(rh));
  };
  return {};
}

}  // namespace

support::Error clapEdit(const EditOptions& opt) {
  clapEditorInstance ci;
  if (auto err = ci.open(opt.bundle, opt.classSelector)) return err;
  if (auto err = ci.inst->Activate(kRate, 1, kBlock)) return err;

  // Audio on a thread of its own, as a host runs it; what the plug-in sends
  // comes back to the main thread, which prints it.
  std::mutex sentMu;
  std::vector<sentEvent> sent;
  std::atomic<bool> quit{false};
  support::Error audioErr;
  // CLAP requires start, process and stop on the audio thread, so all three calls are made in
  // here. Nothing fills the input buffers after their zero initialisation, so the plug-in is fed
  // silence.
  std::thread audio([&] {
    if ((audioErr = ci.inst->StartProcessing())) return;
    std::vector<float> l(kBlock), r(kBlock), ol(kBlock), orr(kBlock);
    float* ins[2] = {l.data(), r.data()};
    float* outs[2] = {ol.data(), orr.data()};
    ClapEventList events(64 * 1024, 1024);
    while (!quit.load()) {
      events.clear();
      ClapProcessCall call;
      call.frames = kBlock;
      call.inputs = ins;
      call.outputs = outs;
      call.outEvents = &events;
      ClapProcessResult result;
      if ((audioErr = ci.inst->Process(call, &result))) break;
      if (events.size() > 0) {
        std::lock_guard<std::mutex> lock(sentMu);
        for (uint32_t i = 0; i < events.size(); ++i) {
          sentEvent e;
          if (readSent(*events.at(i), e)) sent.push_back(e);
        }
      }
      // 256 frames at 44100 Hz last about 5804 microseconds; the wait paces the calls roughly as
      // an audio device would.
      std::this_thread::sleep_for(std::chrono::microseconds(
          static_cast<int64_t>(1e6 * kBlock / kRate)));
    }
    (void)ci.inst->StopProcessing();
  });
  // Stops and joins the thread on the early returns below too, as destroying a std::thread that is
  // still joinable terminates the program. It is declared after everything the thread uses, so its
  // destructor runs before those are gone.
  struct joinAudio {
    std::atomic<bool>& quit;
    std::thread& t;
    ~joinAudio() {
      quit.store(true);
      if (t.joinable()) t.join();
    }
  } joinOnExit{quit, audio};

  std::unique_ptr<ClapEditor> editor;
  if (auto err = ClapEditor::Create(*ci.inst, opt.scale, &editor)) return err;
  std::unique_ptr<hostwin::HostWindow> window;
  if (auto err = openWindow(ci.desc->name + " - corvel-host", true, *editor, ci.host, &window))
    return err;
  RunLoop& loop = ci.host.loop();
  bool closed = false;
  window->onCloseRequest = [&] {
    closed = true;
    loop.Stop();
  };
  window->onConnectionLost = [&] {
    say("the X connection was lost");
    closed = true;
    loop.Stop();
  };
  window->onKey = [&](const hostwin::HostKey& k) {
    if (k.press) say("key passed to the host: keycode " + std::to_string(k.keycode));
  };
  if (auto err = editor->Embed(window->id())) return err;

  stopOnCtrlC(&loop);
  say("editor open; close its window (or press Ctrl+C) to quit");
  while (!closed && !ctrlCPressed()) {
    // Serves the window and the plug-in in slices of 50 ms, then prints what the audio thread has
    // collected since.
    loop.RunFor(50ms);
    std::vector<sentEvent> now;
    {
      std::lock_guard<std::mutex> lock(sentMu);
      // Swapping keeps the lock brief: the audio thread doesn't wait while describe calls the
      // plug-in and the lines are printed.
      now.swap(sent);
    }
    for (const sentEvent& e : now) say(ci.describe(e));
    if (audioErr) break;
  }
  endStopOnCtrlC();
  // The editor goes before the window it is embedded in.
  editor->Destroy();
  window.reset();
  quit.store(true);
  // StopProcessing runs at the end of the thread, so the join has to come before Deactivate.
  audio.join();
  if (audioErr) return audioErr;
  return ci.inst->Deactivate();
}

support::Error clapScreenshot(const ScreenshotOptions& opt) {
  // Writing to a closed connection then returns an error instead of ending the process.
  signal(SIGPIPE, SIG_IGN);
  if (opt.normalized) {
    return support::errorf("--normalized does not apply to a .clap file: its values are plain");
  }
  clapEditorInstance ci;
  if (auto err = ci.open(opt.bundle, opt.classSelector)) return err;
  // At the rate the VST3 screenshot runs at (the texts show times), and the
  // settings after it, as the VST3 one applies them to a running instance.
  if (auto err = ci.inst->Activate(kRate, 1, kBlock)) return err;
  if (auto err = ci.apply(opt.sets)) return err;
  std::unique_ptr<ClapEditor> editor;
  if (auto err = ClapEditor::Create(*ci.inst, opt.scale, &editor)) return err;
  std::unique_ptr<hostwin::HostWindow> window;
  if (auto err = openWindow("corvel-host screenshot", false, *editor, ci.host, &window)) return err;
  // Tracking starts before the editor is embedded, so its first drawing is counted.
  if (!window->TrackDamage()) return support::errorf("the X server has no DAMAGE extension");
  const auto attachedAt = std::chrono::steady_clock::now();
  if (auto err = editor->Embed(window->id())) return err;
  // The child's background once, then the editor's frame over every row.
  const auto deadline = attachedAt + 5s;
  while (!window->damage().coveredAt(2) && std::chrono::steady_clock::now() < deadline) {
    ci.host.loop().RunOnce(10ms);
  }
  // Asked again after the loop, so a frame completed in the last step before the deadline still
  // counts.
  const auto at = window->damage().coveredAt(2);
  if (!at) return support::errorf("no frame from the editor in 5 s");
  const double ms = std::chrono::duration<double, std::milli>(*at - attachedAt).count();
  pngio::RgbaImage image;
  if (auto err = window->Capture(image)) return err;
  // The picture is already in memory, so the editor can go before encoding and writing.
  editor->Destroy();
  if (auto err = writeReplacing(opt.output, pngio::Encode(image))) return err;
  std::fprintf(stderr, "first frame after %.1f ms\n", ms);
  std::printf("%s: %d x %d\n", opt.output.c_str(), image.width, image.height);
  return {};
}

}  // namespace host
