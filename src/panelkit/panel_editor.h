// A plug-in's editor from a panel layout, in one call from its
// EditorProvider::CreateEditor:
//
//   std::shared_ptr<tarnic::EditorView> CreateEditor(const tarnic::EditorContext& ctx) override {
//     return panelkit::NewEditor(ctx, panelkit::RegistrySource(*GetParameters()), layout());
//   }
//
// The view is the editor kit's (editorkit/editor_kit_view.h): it embeds into the
// host's X11 window, ticks every 16 ms, scales with the host's content
// scale and paints at the window's backing resolution. Edits reach the host
// through the context's parameters as begin/perform/end gestures.
//
// Keys: the editor's own window takes X11 keys when the host lets it have
// focus; a host that forwards keys instead (IPlugView::onKeyDown) drives
// the panel the same way, until the window has received a key of its own,
// after which host key calls are ignored until focus is lost, so a key
// cannot act twice.
//
// Threads: NewEditor on the host's main or UI thread, everything else on
// the UI thread. The parameters the source hands out must outlive the view.
#pragma once

#include <memory>

#include "panelkit/layout.h"
#include "panelkit/panel.h"
#include "panelkit/source.h"
#include "tarnic/api/editor_view.h"

namespace panelkit {

// Builds the panel over the context's parameters. A layout that does not
// build writes its error as one line to standard error and gives null: the
// plug-in then shows no editor.
std::shared_ptr<tarnic::EditorView> NewEditor(const tarnic::EditorContext& ctx,
                                              const Source& source, Layout layout);

// The editor view around an already built panel; null for no panel.
std::shared_ptr<tarnic::EditorView> NewView(const tarnic::EditorContext& ctx,
                                            std::unique_ptr<Panel> panel);

}  // namespace panelkit
