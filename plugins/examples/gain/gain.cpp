// A stereo gain with a mute switch: the framework's smallest complete
// plug-in, and the running example of docs/framework.md.
#include <algorithm>
#include <cmath>

#include "framework/process/context.h"
#include "panelkit/panel_editor.h"
#include "tarnic/effect_processor.h"
#include "tarnic/plugin_class.h"
#include "tarnic/product.h"

namespace {

enum ParamID : uint32_t { kGain = 0, kMute = 1 };

class Gain final : public tarnic::EffectProcessor, public tarnic::EditorProvider {
 public:
  Gain()
      : gain_(AddParameter(param::New(kGain, "Gain").Unit("dB").Range(-60, 12).Default(0))),
        mute_(AddParameter(param::New(kMute, "Mute")
                               .Steps(1)
                               .Formatter(param::OnOffFormatter, param::OnOffParser))) {}

  // Audio thread: called once per sub-block, so a parameter change lands on
  // its sample.
  void ProcessAudio(process::Context& ctx) override {
    const bool muted = mute_.GetPlain() > 0.5;
    const float g = muted ? 0.0f : static_cast<float>(std::pow(10.0, gain_.GetPlain() / 20.0));
    const int64_t n = std::min(ctx.NumSamples(), ctx.Output.Length);
    for (size_t c = 0; c < ctx.Output.size(); ++c) {
      const float* in = c < ctx.Input.size() ? ctx.Input[c] : nullptr;
      float* out = ctx.Output[c];
      for (int64_t i = 0; i < n; ++i) out[i] = in ? in[i] * g : 0.0f;
    }
  }

  // A dial for Gain and a switch for Mute; captions and value texts come
  // from the parameters.
  std::shared_ptr<tarnic::EditorView> CreateEditor(const tarnic::EditorContext& ctx) override {
    return panelkit::NewEditor(ctx, panelkit::RegistrySource(*GetParameters()),
                               {.Title = "Example Gain",
                                .Width = 240,
                                .Height = 150,
                                .Controls = panelkit::Controls(
                                    panelkit::Dial{.Common = {.ID = kGain}, .X = 70, .Y = 85},
                                    panelkit::Switch{.Common = {.ID = kMute}, .X = 140, .Y = 77})});
  }

 private:
  param::Parameter& gain_;
  param::Parameter& mute_;
};

}  // namespace

TARNIC_REGISTER_PRODUCT(tarnic::Product{
    .Name = "Example Gain",
    .Factory = {"Tarnic", "https://tarnic.dev", ""},
    .Classes = {tarnic::ClassOf<Gain>({.ID = "dev.tarnic.examples.gain",
                                       .Name = "Example Gain",
                                       .Version = "1.0.0",
                                       .Category = "Fx",
                                       .SubCategories = "Fx|Tools"})},
});
