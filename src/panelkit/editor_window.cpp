/*
 * Passes the panel's window requests on to the editor kit or its native window. Without a kit each
 * request does nothing, and Capture answers false.
 */
#include <cstdio>
#include <string>

#include "native/window.h"
#include "panelkit/editor_adapter.h"
#include "support/format.h"

namespace panelkit {

bool editor::Capture() { return kit && kit->Capture(); }

void editor::ReleaseCapture() {
  if (kit) kit->ReleaseCapture();
}

void editor::Invalidate() {
  if (kit) kit->Invalidate();
}

void editor::Focus() {
  if (native::Window* w = kit ? kit->Window() : nullptr) w->Focus();
}

void editor::SetClipboardText(std::string_view text) {
  native::Window* w = kit ? kit->Window() : nullptr;
  if (!w) return;
  // A closed window is not asked; ErrClosed takes the place of its result. The interface returns
  // nothing, so a failure is only written to stderr.
  const support::Error err = w->Closed() ? native::ErrClosed() : w->SetClipboardText(text);
  if (!err) return;
  const std::string line = support::format("panelkit: copy: %v", err) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void editor::RequestClipboardText() {
  native::Window* w = kit ? kit->Window() : nullptr;
  if (w && !w->Closed()) w->RequestClipboardText();
}

}  // namespace panelkit
