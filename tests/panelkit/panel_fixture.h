// Parameters, a source over their registry, recording Params and Window,
// and a panel built from a layout, for the panel toolkit's tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/param/builder.h"
#include "framework/param/registry.h"
#include "panelkit/panel.h"
#include "tests/editorkit/recording_params.h"

namespace paneltest {

enum : uint32_t { kMix = 1, kTime = 2, kInvert = 3, kLocked = 4, kGain = 5, kMode = 6 };

// Counts every call; `grab` is what Capture answers, and the on* actions
// run inside the call before it returns (a window that detaches the panel).
struct RecordingWindow final : panelkit::Window {
  int invalidates = 0, captures = 0, releases = 0, focuses = 0, requests = 0;
  std::vector<std::string> copied;
  bool grab = true;
  std::function<void()> onCapture, onFocus, onInvalidate, onCopy;

  bool Capture() override {
    ++captures;
    if (onCapture) onCapture();
    return grab;
  }
  void Focus() override {
    ++focuses;
    if (onFocus) onFocus();
  }
  void Invalidate() override {
    ++invalidates;
    if (onInvalidate) onInvalidate();
  }
  void ReleaseCapture() override { ++releases; }
  void RequestClipboardText() override { ++requests; }
  void SetClipboardText(std::string_view text) override {
    copied.emplace_back(text);
    if (onCopy) onCopy();
  }
  int calls() const {
    return invalidates + captures + releases + focuses + requests + static_cast<int>(copied.size());
  }
};

struct Fixture {
  std::vector<std::unique_ptr<param::Parameter>> owned;
  param::Registry registry;
  std::shared_ptr<editortest::RecordingParams> params =
      std::make_shared<editortest::RecordingParams>();
  RecordingWindow window;

  Fixture() {
    owned.push_back(param::New(kMix, "Mix").Range(0, 1).Default(0.5).Build());
    owned.push_back(param::New(kTime, "Time").Unit("ms").Range(0, 5000).Default(12).Build());
    owned.push_back(param::New(kInvert, "Invert")
                        .Steps(1)
                        .Formatter(param::OnOffFormatter, param::OnOffParser)
                        .Build());
    owned.push_back(param::New(kLocked, "Locked").AddFlags(param::kIsReadOnly).Build());
    owned.push_back(param::New(kGain, "Gain").Unit("%").Range(0, 100).Build());
    owned.push_back(param::Choice(kMode, "Mode", {{0, "Clean", {}}, {1, "Warm", {}}}).Build());
    for (auto& p : owned) {
      EXPECT_FALSE(registry.Add(p.get()));
      params->values[p->ID] = p->GetNormalized();
    }
  }

  param::Parameter& param(uint32_t id) { return *registry.Get(id); }

  panelkit::NewResult build(panelkit::Layout layout) {
    return panelkit::New(params, panelkit::RegistrySource(registry), std::move(layout));
  }
  // A panel of the given controls; fails the test when it does not build.
  std::unique_ptr<panelkit::Panel> panel(std::vector<std::shared_ptr<const panelkit::Control>> c) {
    panelkit::NewResult r = build({.Title = "Test", .Width = 440, .Height = 190, .Controls = c});
    EXPECT_FALSE(r.Err) << r.Err.message();
    return std::move(r.Panel);
  }
  // The base of a single dial on id, built through New.
  panelkit::base dialBase(panelkit::Common c) {
    auto p = panel(panelkit::Controls(panelkit::Dial{.Common = c, .X = 100, .Y = 93}));
    return p ? p->widgets().at(0)->data() : panelkit::base{};
  }
};

}  // namespace paneltest
