// The panel as the editor kit's content (size, paint, events, tick, attach,
// host keys) and, the other way, as the panel's window side over the kit
// and its native window. Internal to the toolkit; panel_editor.h makes one.
#pragma once

#include <memory>
#include <string_view>

#include "editorkit/content.h"
#include "editorkit/view_options.h"
#include "panelkit/panel.h"
#include "panelkit/panel_window.h"

namespace panelkit {

class editor final : public editorkit::Content,
                     public editorkit::Attacher,
                     public editorkit::Ticker,
                     public editorkit::HostKeys,
                     public Window {
 public:
  explicit editor(std::unique_ptr<Panel> p) : panel(std::move(p)) {}

  // editorkit::Content
  bool Event(editorkit::Kit& kit, const native::Event& e) override;
  tarnic::EditorSize LogicalSize() override;
  void Paint(editorkit::Frame& frame) override;
  // editorkit::Attacher
  void Attached(editorkit::Kit& kit) override;
  void Detached(editorkit::Kit& kit) override;
  // editorkit::Ticker
  void Tick(editorkit::Kit& kit) override;
  // editorkit::HostKeys
  bool HostKey(editorkit::Kit& kit, tarnic::EditorKey key, bool down) override;

  // Window, for the panel
  bool Capture() override;
  void Focus() override;
  void Invalidate() override;
  void ReleaseCapture() override;
  void RequestClipboardText() override;
  void SetClipboardText(std::string_view text) override;

  std::unique_ptr<Panel> panel;
  editorkit::Kit* kit = nullptr;  // while attached
  bool nativeKeys = false;        // the window has had a key press of its own
};

// What NewView asks of the kit: the layout's title, keys and text,
// scalable, painted at the backing resolution; the kit's defaults otherwise.
editorkit::Options editorOptions(const Layout& layout);

}  // namespace panelkit
