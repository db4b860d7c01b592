// Typed text through the panel's parse on controls of each kind (units and
// factors, steps with a unit, a choice parser, the delay's own length
// parser): no crash, and a parse that succeeds gives a snapped value in
// 0..1. Few controls: the regular-expression engine is slow under the
// sanitizers, and the test command runs every target 300000 times.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/param/builder.h"
#include "framework/param/registry.h"
#include "panelkit/number_and_unit.h"
#include "panelkit/panel.h"
#include "plugins/corvel-line/editor_texts.h"

namespace {

class noParams final : public editorkit::Params {
 public:
  support::Error BeginEdit(uint32_t) override { return {}; }
  support::Error EndEdit(uint32_t) override { return {}; }
  std::pair<double, bool> Normalized(uint32_t) override { return {0.5, true}; }
  support::Error PerformEdit(uint32_t, double) override { return {}; }
};

struct controls {
  std::vector<std::unique_ptr<param::Parameter>> owned;
  param::Registry registry;
  corvelline::DelayProcessor delay{false};
  std::unique_ptr<panelkit::Panel> panel;

  controls() {
    owned.push_back(param::New(1, "Time").Unit("ms").Range(0, 5000).Build());
    owned.push_back(param::New(2, "Steps").Unit("dB").Range(-12, 12).Steps(24).Build());
    owned.push_back(
        param::Choice(4, "Mode", {{0, "Clean", {"c"}}, {1, "Warm", {}}, {2, "Hot", {}}}).Build());
    for (auto& p : owned) registry.Add(p.get());
    registry.Add(&delay.Param(corvelline::kDelayLength));
    using panelkit::Dial;
    panelkit::NewResult r = panelkit::New(
        std::make_shared<noParams>(), panelkit::RegistrySource(registry),
        {
            .Title = "Fuzz",
            .Controls = panelkit::Controls(
                Dial{.Common = {.ID = 1}}, Dial{.Common = {.ID = 2, .Step = 0.5}},
                Dial{.Common = {.ID = 4}},
                Dial{.Common = {
                         .ID = corvelline::kDelayLength,
                         .Format = [this](double v) { return corvelline::lengthText(delay, v); },
                         .Parse =
                             [this](std::string_view t) {
                               return corvelline::parseLength(delay, t);
                             }}}),
        });
    if (r.Err) std::abort();
    panel = std::move(r.Panel);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static controls c;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (auto& w : c.panel->widgets()) {
    const panelkit::base& b = w->data();
    const auto [n, ok] = b.parse(text, 0.37);
    if (!ok) {
      if (n != 0) std::abort();
      continue;
    }
    if (!(n >= 0 && n <= 1) || b.snap(n) != n) std::abort();
  }
  const panelkit::numberText parts = panelkit::split(text);
  if (parts.number.size() + parts.unit.size() > text.size()) std::abort();
  const auto [samples, ok] = corvelline::parseLength(c.delay, text);
  if (ok && !std::isfinite(samples)) std::abort();
  return 0;
}
