// The process-wide map from view handles to view bridges and from tick
// handles to timer tick actions. Handles start at 1, count upward and are
// never reused; deleting one frees its slot, so the map only holds what is
// live (a host that opens and closes editors all day keeps it flat).
//
// Threads: the view entries and ticks come on the host's UI thread; the
// map, shared by every instance in the process, is guarded by one mutex held
// only for the map operation itself, never across a call into the editor or
// the host.
#pragma once

#include <cstddef>
#include <memory>

#include "tarnic/api/editor_view.h"
#include "tarnic/format_layer/core_entries.h"

namespace tarnic {

class editorViewBridge;

// One running editor timer's tick, registered under the handle the host's
// timer object carries.
struct editorTickAction {
  std::weak_ptr<editorViewBridge> bridge;  // kept alive for the length of a tick
  EditorTick tick;
};

Handle registerViewBridge(std::shared_ptr<editorViewBridge> bridge);
Handle registerTickAction(std::shared_ptr<editorTickAction> action);

// The object under the handle, or null when it holds none of that kind.
std::shared_ptr<editorViewBridge> viewBridgeOf(Handle v);
std::shared_ptr<editorTickAction> tickActionOf(Handle id);

// Frees the slot; the object is let go of after the lock is dropped, so its
// destructor may use the map. Unknown handles are ignored.
void deleteViewHandle(Handle h);

// Live handles of both kinds (for tests).
size_t liveViewHandleCount();

}  // namespace tarnic
