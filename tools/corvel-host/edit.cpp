// corvel-host edit BUNDLE: the plug-in's editor in a window of its own,
// with audio running, until the window is closed or SIGINT.
//
// As a host does it: edits the controller reports are printed and passed
// to the processor as parameter changes of the next process call, on the
// audio thread (the controller already holds the value it reported, so it
// is not told again). Keys the editor does not use arrive at the host's
// window and are printed too.
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "host/audio_thread.h"
#include "host/run_loop.h"
#include "host/window/editor_session.h"
#include "tools/corvel-host/clap_commands.h"
#include "tools/corvel-host/cli_options.h"
#include "tools/corvel-host/commands.h"
#include "tools/corvel-host/edit_session.h"
#include "tools/corvel-host/editor_instance.h"
#include "tools/corvel-host/lv2_commands.h"
#include "tools/corvel-host/lv2ui_commands.h"

namespace host {

namespace {

constexpr const char* kUsage =
    "edit BUNDLE|LV2-BUNDLE|LV2-URI [--class NAME|INDEX] [--scale S]\n"
    "      opens the editor in a window of its own and prints the edits it makes\n"
    "      until the window is closed (or Ctrl+C); needs an X display";

support::Error edit(const EditOptions& opt) {
  if (isClapPath(opt.bundle)) return clapEdit(opt);
  if (isLv2Target(opt.bundle)) return lv2Edit(opt);
  EditorInstance inst;
  if (auto err = openEditorInstance(opt.bundle, opt.classSelector, inst)) return err;

  AudioThread audio(*inst.driver, AudioThread::Options{});
  ComponentHandler& handler = inst.driver->handler();
  struct unobserve {
    ComponentHandler& h;
    ~unobserve() { h.setObserver(nullptr); }
  } unobserveOnExit{handler};
  handler.setObserver([&](const HandlerCall& call) {
    say(describeCall(inst, call));
    if (call.kind == HandlerCall::Kind::PerformEdit && !audio.Post(call.id, call.value)) {
      say("(audio thread behind: edit not passed on)");
    }
  });
  audio.Start();

  ObjectRef<RunLoop> loop = RunLoop::create();
  hostwin::SessionOptions so;
  so.scale = opt.scale;
  so.title = inst.cls->name + " - corvel-host";
  std::unique_ptr<hostwin::EditorSession> session;
  if (auto err = hostwin::EditorSession::Open(inst.driver->controller(), *loop, so, &session)) {
    return err;
  }
  hostwin::HostWindow& window = session->window();
  window.onCloseRequest = [&] { loop->Stop(); };
  window.onConnectionLost = [&] {
    say("the X connection was lost");
    loop->Stop();
  };
  window.onKey = [&](const hostwin::HostKey& k) {
    if (k.press) say("key passed to the host: keycode " + std::to_string(k.keycode));
  };

  stopOnCtrlC(loop.get());
  say("editor open; close its window (or press Ctrl+C) to quit");
  loop->Run();
  endStopOnCtrlC();

  session->Close();
  audio.Stop();
  return {};
}

int runEdit(int argc, char** argv) { return runParsed(argc, argv, parseEditOptions, edit); }

const CommandRegistration registration{{"edit", kUsage, runEdit}};

}  // namespace

}  // namespace host
