#include <algorithm>

#include "panelkit/editor_adapter.h"
#include "panelkit/host_key.h"

namespace panelkit {

tarnic::EditorSize editor::LogicalSize() { return {panel->layout().Width, panel->layout().Height}; }

void editor::Attached(editorkit::Kit& k) {
  kit = &k;
  nativeKeys = false;
  k.Track(panel->drag());
  panel->Attach(this);
}

void editor::Detached(editorkit::Kit&) {
  panel->Detach();
  kit = nullptr;
}

void editor::Paint(editorkit::Frame& frame) {
  panel->Paint(frame.RGBA, std::min(frame.ScaleX, frame.ScaleY));
}

void editor::Tick(editorkit::Kit&) { panel->Tick(); }

bool editor::Event(editorkit::Kit&, const native::Event& e) {
  if (e.Kind == native::EventKeyDown) nativeKeys = true;
  if (e.Kind == native::EventFocusOut) nativeKeys = false;
  return panel->Event(e);
}

// A host that forwards the keys the window already had would make them act
// twice; once the window has its own keys, it alone drives the panel.
bool editor::HostKey(editorkit::Kit&, tarnic::EditorKey key, bool down) {
  if (nativeKeys || !down) return false;
  return panel->Event(hostKeyEvent(key));
}

}  // namespace panelkit
