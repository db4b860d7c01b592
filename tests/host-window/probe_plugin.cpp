// A small plug-in whose editor is the editor kit over a plain content, for
// testing the host's window without the delay's look: it paints a flat
// background, a bar as long as "Level" and a square that lights up while
// the editor has the keyboard focus. Pressing and dragging sets Level from
// the pointer's x in one gesture; the up arrow raises it by a tenth; every
// other key is left to the host. A tick shows Level changed elsewhere.
#include <algorithm>
#include <cmath>

#include "editorkit/content.h"
#include "editorkit/editor_kit_view.h"
#include "editorkit/host_params.h"
#include "framework/process/process_context.h"
#include "tarnic/api/effect_processor.h"
#include "tarnic/api/plugin_class.h"
#include "tarnic/api/product_registration.h"

namespace {

constexpr uint32_t kLevel = 0;
constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 100;

struct rgb {
  uint8_t r, g, b;
};
// probeImage in probe_host.cpp repeats these colours and the layout in Paint, and tests compare
// the two pixel by pixel, so both have to change together.
constexpr rgb kBackground{40, 60, 80};
constexpr rgb kBar{220, 180, 60};
constexpr rgb kFocused{255, 255, 255};
constexpr rgb kUnfocused{90, 90, 90};

// Level lives in the shared params, not here: events write it through drag_, and Paint and Tick
// read it back through level(). Handlers only ask for a repaint with Invalidate; Paint draws the
// whole frame from the current value.
class probeContent final : public editorkit::Content,
                           public editorkit::Attacher,
                           public editorkit::Ticker {
 public:
  explicit probeContent(std::shared_ptr<editorkit::Params> params)
      : params_(params), drag_(params) {}

  tarnic::EditorSize LogicalSize() override { return {kWidth, kHeight}; }

  void Attached(editorkit::Kit& kit) override {
    kit.Track(drag_);
    focused_ = false;
  }
  void Detached(editorkit::Kit&) override {}

  void Tick(editorkit::Kit& kit) override {
    // painted_ holds the value of the last paint, so a change made by the host triggers a repaint
    // and an idle tick draws nothing.
    if (level() != painted_) kit.Invalidate();
  }

  bool Event(editorkit::Kit& kit, const native::Event& e) override {
    switch (e.Kind) {
      case native::EventPress:
        // Begin opens the gesture, and a true result means it did not start. Other buttons are
        // turned away before Begin is reached, so they leave no gesture open.
        if (e.Button != native::ButtonLeft || drag_.Begin(kLevel, 0, 0)) return false;
        kit.Capture();
        if (native::Window* w = kit.Window()) w->Focus();
        // With a width of 200, a press at x = 100 sets Level to 0.5.
        drag_.Set(e.X / kWidth);
        kit.Invalidate();
        return true;
      case native::EventMove:
        // Moves count only while a gesture is open; otherwise the pointer passing over would
        // change Level.
        if (!drag_.Active()) return false;
        drag_.Set(e.X / kWidth);
        kit.Invalidate();
        return true;
      case native::EventRelease:
        if (!drag_.Active()) return false;
        drag_.End();
        kit.ReleaseCapture();
        return true;
      case native::EventKeyDown:
        if (e.Key != native::KeyUp || drag_.Begin(kLevel, 0, 0)) return false;
        // One key press is a complete gesture of begin, set and end. Level goes from 0.25 to 0.35,
        // and from 0.95 it stops at 1.
        drag_.Set(std::min(1.0, level() + 0.1));
        drag_.End();
        kit.Invalidate();
        return true;
      case native::EventFocusIn:
      case native::EventFocusOut:
        focused_ = e.Kind == native::EventFocusIn;
        kit.Invalidate();
        return false;
      default:
        return false;
    }
  }

  void Paint(editorkit::Frame& frame) override {
    editorkit::Image& img = frame.RGBA;
    // Remembered before drawing, so that the bar and the next Tick's comparison rest on the same
    // value.
    painted_ = level();
    const int32_t w = img.Width(), h = img.Height();
    const auto px = [&](double logical) { return static_cast<int32_t>(logical * frame.ScaleX); };
    const auto py = [&](double logical) { return static_cast<int32_t>(logical * frame.ScaleY); };
    // At level 0.25 and ScaleX 2 this is 0.25 * 200 * 2 = 100 pixels.
    const int32_t barEnd = px(painted_ * kWidth);
    uint8_t* pix = img.Pix().data();
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        rgb c = kBackground;
        if (y >= py(40) && y < py(60) && x < barEnd) c = kBar;
        if (x < px(10) && y < py(10)) c = focused_ ? kFocused : kUnfocused;
        uint8_t* p = pix + (static_cast<size_t>(y) * w + x) * 4;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 255;
      }
    }
  }

 private:
  double level() {
    auto [v, ok] = params_->Normalized(kLevel);
    return ok ? v : 0;
  }

  std::shared_ptr<editorkit::Params> params_;
  editorkit::ParamDrag drag_;
  bool focused_ = false;
  // Level lies in 0..1, so -1 makes a Tick that comes before the first paint ask for one.
  double painted_ = -1;
};

class Probe final : public tarnic::EffectProcessor, public tarnic::EditorProvider {
 public:
  // 25 on a range of 0 to 100 is 0.25 normalized, the level that tests expect in a new editor.
  Probe() { AddParameter(param::New(kLevel, "Level").Unit("%").Range(0, 100).Default(25)); }

  void ProcessAudio(process::Context& ctx) override {
    // Silence is written only as far as both the block and the output reach.
    const int64_t n = std::min(ctx.NumSamples(), ctx.Output.Length);
    for (size_t c = 0; c < ctx.Output.size(); ++c) {
      for (int64_t i = 0; i < n; ++i) ctx.Output[c][i] = 0.0f;
    }
  }

  std::shared_ptr<tarnic::EditorView> CreateEditor(const tarnic::EditorContext& ctx) override {
    editorkit::Options o;
    o.Title = "Probe";
    o.Input = native::InputKeys | native::InputText;
    o.Scalable = true;
    o.BackingResolution = true;
    return editorkit::New(
        ctx, std::make_shared<probeContent>(editorkit::NewHostParams(ctx.Parameters)), o);
  }
};

}  // namespace

TARNIC_REGISTER_PRODUCT(tarnic::Product{
    .Name = "Probe",
    .Factory = {"Corvel Tests", "", ""},
    .Classes = {tarnic::ClassOf<Probe>({.ID = "dev.corvel.tests.probe",
                                        .Name = "Probe",
                                        .Version = "1.0.0",
                                        .Category = "Fx",
                                        .SubCategories = "Fx"})},
});
