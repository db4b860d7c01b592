/*
 * Describes the editor panel as data and hands it to panelkit together with the processor's
 * parameters, the text functions in the controls calling back into the processor.
 */
#include "plugins/corvel-line/editor_layout.h"

#include "panelkit/panel_editor.h"
#include "plugins/corvel-line/editor_texts.h"
#include "plugins/corvel-line/product.h"

namespace corvelline {

panelkit::Layout editorLayout(DelayProcessor& proc) {
  using panelkit::Dial;
  using panelkit::Switch;
  // The id is captured by value because the returned function is kept in the layout after this
  // call has ended; a reference to it would dangle.
  auto percent = [&proc](ParamID id) {
    return [&proc, id](double v) { return percentText(proc, id, v); };
  };
  return {
      .Title = kName,
      .Width = 440,
      .Height = 190,
      .Controls = panelkit::Controls(
          Dial{.Common = {.ID = kDelayLength,
                          .Format = [&proc](double v) { return lengthText(proc, v); },
                          .Parse = [&proc](std::string_view t) { return parseLength(proc, t); }},
               .X = 100,
               .Y = 93},
          Dial{.Common = {.ID = kFeedback, .Format = percent(kFeedback)}, .X = 220, .Y = 93},
          Switch{.Common = {.ID = kInvertFeedback}, .X = 164, .Y = 150},
          Dial{.Common = {.ID = kDryMix, .Format = percent(kDryMix)}, .X = 304, .Y = 93},
          Dial{.Common = {.ID = kWetMix, .Format = percent(kWetMix)}, .X = 388, .Y = 93}),
  };
}

std::shared_ptr<tarnic::EditorView> DelayProcessor::CreateEditor(const tarnic::EditorContext& ctx) {
  // With hostPanel_ set the caller gets a null pointer, before a layout is built.
  if (hostPanel_) return nullptr;
  return panelkit::NewEditor(ctx, panelkit::RegistrySource(*GetParameters()), editorLayout(*this));
}

}  // namespace corvelline
