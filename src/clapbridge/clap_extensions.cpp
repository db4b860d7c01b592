// get_extension: the tables this layer offers, by id; the editor's only for
// a class that has one.
#include <cstring>

#include "clap/ext/audio_ports.h"
#include "clap/ext/latency.h"
#include "clap/ext/params.h"
#include "clap/ext/state.h"
#include "clap/ext/tail.h"
#include "clapbridge/clap_extensions.h"
#include "clapbridge/clap_plugin_instance.h"

namespace clapbridge {

// Finds the table for an extension id by comparing strings and returns its address, or null for an
// id it does not know. The tables are shared, so the instance matters only for the editor's group.
const void* extensionTable(const instance& inst, const char* id) {
  if (std::strcmp(id, clap::EXT_AUDIO_PORTS) == 0) return &audioPortsExtension;
  if (std::strcmp(id, clap::EXT_PARAMS) == 0) return &paramsExtension;
  if (std::strcmp(id, clap::EXT_STATE) == 0) return &stateExtension;
  if (std::strcmp(id, clap::EXT_LATENCY) == 0) return &latencyExtension;
  if (std::strcmp(id, clap::EXT_TAIL) == 0) return &tailExtension;
  // Ids tested below this line depend on hasEditor, which guiInit sets; an id placed here by
  // mistake disappears for classes without an editor.
  if (!inst.gui.hasEditor) return nullptr;
  if (std::strcmp(id, clap::EXT_GUI) == 0) return &guiExtension;
  if (std::strcmp(id, clap::EXT_TIMER_SUPPORT) == 0) return &timerSupportExtension;
  if (std::strcmp(id, clap::EXT_POSIX_FD_SUPPORT) == 0) return &posixFdSupportExtension;
  return nullptr;
}

}  // namespace clapbridge
