// Event sequences through Panel::Event and Tick on the delay's layout plus
// a local stepped dial, with a window and a host that fail, refuse or
// detach the panel inside their calls as the input says. No crash, and
// after every event: the entry within its limit, a held knob with its
// gesture open, nothing sent to a detached window, values in 0..1; at the
// end every begin-edit the host accepted has its end-edit, and the state
// left is painted.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/param/builder.h"
#include "framework/param/registry.h"
#include "panelkit/panel.h"
#include "plugins/corvel-line/editor_texts.h"

namespace {

// What the next call out does, set from the input before each event.
struct script {
  bool refuse = false;    // BeginEdit refuses
  bool failGrab = false;  // Capture fails
  uint8_t detachIn = 0;   // 1 BeginEdit, 2 Capture, 3 Focus, 4 Invalidate, 5 copy
  bool reattach = false;  // attach again right after that detach
};

struct harness;

class fuzzParams final : public editorkit::Params {
 public:
  explicit fuzzParams(harness& h) : h_(h) {}
  support::Error BeginEdit(uint32_t id) override;
  support::Error EndEdit(uint32_t id) override;
  std::pair<double, bool> Normalized(uint32_t id) override {
    auto it = values.find(id);
    return it == values.end() ? std::make_pair(0.0, false) : std::make_pair(it->second, true);
  }
  support::Error PerformEdit(uint32_t id, double v) override;

  std::map<uint32_t, double> values;
  int open = 0;  // accepted begin-edits without their end-edit

 private:
  harness& h_;
};

class fuzzWindow final : public panelkit::Window {
 public:
  explicit fuzzWindow(harness& h) : h_(h) {}
  bool Capture() override;
  void Focus() override;
  void Invalidate() override;
  void ReleaseCapture() override;
  void RequestClipboardText() override;
  void SetClipboardText(std::string_view text) override;

 private:
  harness& h_;
};

struct harness {
  corvelline::DelayProcessor delay{false};
  std::unique_ptr<param::Parameter> zoom = param::New(50, "Zoom").Range(0, 8).Steps(8).Build();
  std::shared_ptr<fuzzParams> params = std::make_shared<fuzzParams>(*this);
  fuzzWindow window{*this};
  std::unique_ptr<panelkit::Panel> panel;
  script next;
  int64_t clock = 0;

  harness() {
    for (uint32_t id = 0; id < 5; ++id) {
      params->values[id] = delay.Param(static_cast<corvelline::ParamID>(id)).GetNormalized();
    }
    auto percent = [this](corvelline::ParamID id) {
      return [this, id](double v) { return corvelline::percentText(delay, id, v); };
    };
    using panelkit::Dial;
    panelkit::NewResult r = panelkit::New(
        params, panelkit::RegistrySource(*delay.GetParameters()),
        {.Title = "Corvel",
         .Width = 440,
         .Height = 190,
         .Controls = panelkit::Controls(
             Dial{.Common = {
                      .ID = corvelline::kDelayLength,
                      .Format = [this](double v) { return corvelline::lengthText(delay, v); },
                      .Parse =
                          [this](std::string_view t) { return corvelline::parseLength(delay, t); }},
                  .X = 100,
                  .Y = 93},
             Dial{.Common = {.ID = corvelline::kFeedback, .Format = percent(corvelline::kFeedback)},
                  .X = 220,
                  .Y = 93},
             panelkit::Switch{.Common = {.ID = corvelline::kInvertFeedback}, .X = 164, .Y = 150},
             Dial{.Common = {.ID = corvelline::kWetMix}, .X = 388, .Y = 93},
             Dial{.Common = {.ID = 50, .Local = zoom.get()}, .X = 40, .Y = 40, .Radius = 10})});
    if (r.Err) std::abort();
    panel = std::move(r.Panel);
    panel->setClock(
        [this] { return panelkit::Clock::time_point(std::chrono::milliseconds(clock)); });
  }

  bool attached() const { return panel->window() != nullptr; }

  // Runs the scripted detach for call `where`, once.
  void maybeDetach(uint8_t where) {
    if (next.detachIn != where) return;
    next.detachIn = 0;
    panel->Detach();
    if (params->open != 0) std::abort();  // the detach ended the gesture
    if (next.reattach) panel->Attach(&window);
  }
  // A call on the window of a detached panel.
  void windowCall() {
    if (!attached()) std::abort();
  }
};

support::Error fuzzParams::BeginEdit(uint32_t) {
  if (open != 0) std::abort();  // one gesture at a time
  if (h_.next.refuse) return support::newError("refused");
  ++open;
  h_.maybeDetach(1);
  return {};
}

support::Error fuzzParams::EndEdit(uint32_t) {
  if (open != 1) std::abort();
  --open;
  return {};
}

support::Error fuzzParams::PerformEdit(uint32_t id, double v) {
  if (open != 1 || !(v >= 0 && v <= 1)) std::abort();
  values[id] = v;
  return {};
}

bool fuzzWindow::Capture() {
  h_.windowCall();
  const bool ok = !h_.next.failGrab;
  h_.maybeDetach(2);
  return ok;
}
void fuzzWindow::Focus() {
  h_.windowCall();
  h_.maybeDetach(3);
}
void fuzzWindow::Invalidate() {
  h_.windowCall();
  h_.maybeDetach(4);
}
// Detach also ends a drag, which releases the grab just before the window
// goes.
void fuzzWindow::ReleaseCapture() { h_.windowCall(); }
void fuzzWindow::RequestClipboardText() { h_.windowCall(); }
void fuzzWindow::SetClipboardText(std::string_view) {
  h_.windowCall();
  h_.maybeDetach(5);
}

native::Event decode(const uint8_t* b, std::string_view rest) {
  static const native::EventKind kinds[] = {
      native::EventPress, native::EventRelease,  native::EventMove,    native::EventMove,
      native::EventWheel, native::EventKeyDown,  native::EventKeyDown, native::EventKeyDown,
      native::EventPaste, native::EventFocusOut, native::EventKeyUp,   native::EventEnter,
  };
  native::Event e;
  e.Kind = kinds[b[0] % (sizeof kinds / sizeof kinds[0])];
  e.X = b[1] * 440.0 / 255;
  e.Y = b[2] * 190.0 / 255;
  e.Mods = b[3] & 0x1F;
  e.Button = static_cast<native::Button>(b[4] % 3 == 0 ? native::ButtonRight : native::ButtonLeft);
  e.Clicks = 1 + (b[4] >> 7);
  e.Key = static_cast<native::Key>(b[5] % (native::KeyF12 + 1));
  if (b[5] >= 200) e.Key = native::KeyNone;
  const char32_t runes[] = {0,   '0', '1', '5', '.', ',',  ' ',    'm',  's',    'k',     'a',
                            'c', 'x', 'v', 'e', '-', 0xE9, 0x20AC, 0x7F, 0xD800, 0x110000};
  e.Rune = static_cast<int32_t>(runes[b[6] % (sizeof runes / sizeof runes[0])]);
  e.RawKey = b[6] % 2 ? e.Rune : 'a' + b[6] % 26;
  e.WheelY = (static_cast<int8_t>(b[7]) % 9) / 4.0;
  e.WheelX = (b[7] & 0x80) ? -1 : 0;
  e.Ok = (b[7] & 1) != 0;
  e.Text = std::string(rest.substr(0, b[7] % 32));
  return e;
}

void check(harness& h) {
  panelkit::Panel& p = *h.panel;
  if (p.entry()) {
    const auto n = static_cast<int32_t>(p.entry()->text.size());
    if (n > panelkit::kEntryLength || p.entry()->caret < 0 || p.entry()->caret > n ||
        p.entry()->anchor < 0 || p.entry()->anchor > n) {
      std::abort();
    }
  }
  if (p.held()) {
    const panelkit::base& b = p.held()->data();
    if (!h.attached() || (!b.common.Local && !b.common.Edit && h.params->open != 1)) std::abort();
  }
  for (const auto& [id, v] : h.params->values) {
    if (!(v >= 0 && v <= 1)) std::abort();
  }
}

// Whatever state the events left (an entry with any characters, a held or
// focused widget), painted at half size after every 256th input: a paint
// costs as much as thousands of event runs under the fuzzing build. One
// scale and one image, so the faces and the context stay; what it painted
// is what the next tick compares with.
void paint(harness& h) {
  static std::vector<uint8_t> pix(220 * 95 * 4);
  h.panel->Paint(panelkit::Pixels{pix, 220, 95, 220 * 4, 1}, 0.5);
  if (h.panel->painted() != h.panel->looks()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static harness* h = new harness;
  h->panel->Attach(&h->window);
  constexpr size_t kRecord = 10;
  for (size_t at = 0; at + kRecord <= size && at < 64 * kRecord; at += kRecord) {
    const uint8_t* b = data + at;
    h->next = {(b[8] & 1) != 0, (b[8] & 2) != 0, static_cast<uint8_t>((b[8] >> 2) % 8),
               (b[8] & 0x20) != 0};
    h->clock += b[9] * 4;
    if (b[8] & 0x40 && !h->attached()) h->panel->Attach(&h->window);
    const std::string_view rest(reinterpret_cast<const char*>(data + at + kRecord),
                                size - at - kRecord);
    h->panel->Event(decode(b, rest));
    h->panel->Tick();
    if (b[8] & 0x80) h->panel->MarkPainted();
    check(*h);
  }
  static uint64_t runs = 0;
  if (++runs % 256 == 0) paint(*h);
  h->next = {};
  h->panel->Detach();
  if (h->params->open != 0) std::abort();
  return 0;
}
