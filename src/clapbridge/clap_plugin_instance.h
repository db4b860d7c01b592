// One CLAP plug-in instance: the record the host holds, the core handle
// behind it and the life-cycle state the layer checks every call against.
//
// Made by the factory's create_plugin on the main thread, freed by destroy.
// The host record and its extension tables are cached in init.
#pragma once

#include <atomic>
#include <cstdint>

#include "clap/clap_plugin.h"
#include "clap/ext/log.h"
#include "clap/ext/thread_check.h"
#include "clapbridge/clap_gui.h"
#include "clapbridge/clap_out_events.h"

namespace tarnic {
using Handle = uintptr_t;
class componentImpl;
}  // namespace tarnic

namespace clapbridge {

struct instance {
  clap::plugin plugin{};  // plugin.plugin_data points back here
  const clap::host* host = nullptr;
  tarnic::Handle handle = 0;
  int32_t classIndex = 0;

  const clap::host_thread_check* threadCheck = nullptr;
  const clap::host_log* log = nullptr;

  bool initialized = false;
  bool active = false;
  std::atomic<bool> processing{false};
  double sampleRate = 0;  // fixed from activate to deactivate
  bool misuseLogged = false;

  // Main thread: the editor.
  guiState gui;

  // Audio thread: frames of silent input in a row, for PROCESS_SLEEP.
  uint64_t silentFrames = 0;

  // The editor's edits and the values of program loads, for the host. The
  // core instance holds it as its edit sink and program-load listener.
  outEvents edits;
};

// The instance behind a plug-in record, or null for a record not ours.
instance* instanceOf(const clap::plugin* plugin);
// Its core object, or null.
tarnic::componentImpl* coreOf(const instance& inst);
// The core object behind a plug-in record, or null.
tarnic::componentImpl* coreOf(const clap::plugin* plugin);

// Whether the host says this is (or cannot tell it is not) the main or the
// audio thread. A wrong thread is reported once through the host's log,
// which may not run on the audio thread: `what` is logged only from a
// main-thread check.
bool onMainThread(instance& inst, const char* what);
bool onAudioThread(const instance& inst);
// One line to the host's log (main thread), when it has one.
void logMisuse(instance& inst, const char* what);

// The extension tables, one each for every instance.
const void* extensionTable(const instance& inst, const char* id);

}  // namespace clapbridge
