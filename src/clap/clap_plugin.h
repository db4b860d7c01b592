// Our declarations of the plug-in instance record and the host record.
//
// Life cycle of an instance, with the thread of each call:
//   create_plugin (factory) -> init [main] -> activate [main, !active]
//   -> start_processing [audio] -> process ... [audio] -> stop_processing
//   [audio] -> deactivate [main, active] -> destroy [main, !active].
// start/stop and activate/deactivate repeat; reset [audio, active] clears
// delay lines and keeps parameter values. get_extension is thread-safe and
// answers from init on; the tables it returns stay valid until destroy.
// Main-thread calls may run while the audio thread is inside process.
//
// The host record is valid until after destroy. The plug-in may call
// host.get_extension from init on (not in create_plugin) and keep the tables
// it gets; request_* are thread-safe.
#pragma once

#include "clap/clap_base.h"
#include "clap/entry.h"
#include "clap/process.h"

namespace clap {

struct plugin {
  const clap::plugin_descriptor* desc;
  void* plugin_data;  // the plug-in's own
  // False: the host destroys the instance without further calls.
  bool (*init)(const clap::plugin* plugin);
  void (*destroy)(const clap::plugin* plugin);
  // 1 <= min_frames_count <= max_frames_count <= INT32_MAX; the sample
  // rate is fixed until deactivate. Allocation belongs here.
  bool (*activate)(const clap::plugin* plugin, double sample_rate, uint32_t min_frames_count,
                   uint32_t max_frames_count);
  void (*deactivate)(const clap::plugin* plugin);
  // False: the host must not call process.
  bool (*start_processing)(const clap::plugin* plugin);
  void (*stop_processing)(const clap::plugin* plugin);
  void (*reset)(const clap::plugin* plugin);
  clap::process_status (*process)(const clap::plugin* plugin, const clap::process* process);
  const void* (*get_extension)(const clap::plugin* plugin, const char* id);
  // The answer to host.request_callback, on the main thread.
  void (*on_main_thread)(const clap::plugin* plugin);
};

struct host {
  clap::version clap_version;
  void* host_data;      // the host's own
  const char* name;     // always set
  const char* vendor;   // may be null
  const char* url;      // may be null
  const char* version;  // always set
  // Null when the host lacks the extension.
  const void* (*get_extension)(const clap::host* host, const char* extension_id);
  // Deactivate and activate again, when the host chooses.
  void (*request_restart)(const clap::host* host);
  // Activate and start processing (wakes a sleeping plug-in).
  void (*request_process)(const clap::host* host);
  // One plugin.on_main_thread call soon.
  void (*request_callback)(const clap::host* host);
};

}  // namespace clap
