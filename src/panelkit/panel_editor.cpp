/*
 * Turns a layout into an editor view in two stages. NewEditor builds the panel over the host's
 * parameters and passes it to NewView, which wraps it in the adapter and the editor kit. A layout
 * error ends the chain with a null view.
 */
#include "panelkit/panel_editor.h"

#include <cstdio>
#include <string>

#include "editorkit/editor_kit_view.h"
#include "editorkit/host_params.h"
#include "panelkit/editor_adapter.h"

namespace panelkit {

std::shared_ptr<tarnic::EditorView> NewEditor(const tarnic::EditorContext& ctx,
                                              const Source& source, Layout layout) {
  NewResult r = New(editorkit::NewHostParams(ctx.Parameters), source, std::move(layout));
  if (r.Err) {
    const std::string line = r.Err.message() + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    return nullptr;
  }
  return NewView(ctx, std::move(r.Panel));
}

std::shared_ptr<tarnic::EditorView> NewView(const tarnic::EditorContext& ctx,
                                            std::unique_ptr<Panel> panel) {
  if (!panel) return nullptr;
  // The options are read before the panel is moved away below, which leaves this pointer null.
  editorkit::Options o = editorOptions(panel->layout());
  return editorkit::New(ctx, std::make_shared<editor>(std::move(panel)), std::move(o));
}

editorkit::Options editorOptions(const Layout& layout) {
  editorkit::Options o;
  o.Title = layout.Title;
  o.Input = native::InputKeys | native::InputText;
  o.Scalable = true;
  o.BackingResolution = true;
  return o;
}

}  // namespace panelkit
