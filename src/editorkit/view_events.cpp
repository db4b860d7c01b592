// The event path (the window's handler, also fed by the host's focus, wheel
// and key calls) and the timer tick that pumps it.
#include <cmath>
#include <cstdint>
#include <limits>

#include "editorkit/view_impl.h"

namespace editorkit {
namespace {

bool positioned(native::EventKind k) {
  switch (k) {
    case native::EventPress:
    case native::EventRelease:
    case native::EventMove:
    case native::EventEnter:
    case native::EventLeave:
    case native::EventWheel:
      return true;
    default:
      return false;
  }
}

// Toward zero; host-built events may carry any double.
int32_t truncated(double v) {
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  if (std::isnan(v)) return 0;
  if (v <= lo) return std::numeric_limits<int32_t>::min();
  if (v >= hi) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

}  // namespace

bool view::onEvent(native::Window& w, const native::Event& e) {
  if (&w != win_.get()) return false;
  const uint64_t g = gen_;
  if (positioned(e.Kind)) pointer_ = {truncated(e.X), truncated(e.Y)};

  native::Event ev = e;
  const tarnic::EditorSize logical = content_->LogicalSize();
  if (gen_ != g) return false;
  if (logical.Width > 0 && logical.Height > 0 && size_.Width > 0 && size_.Height > 0) {
    ev.X = logical.Width * e.X / size_.Width;
    ev.Y = logical.Height * e.Y / size_.Height;
  }

  if (e.Kind == native::EventFocusOut) {
    endTracked();
    if (gen_ != g) return false;
  }
  if (e.Kind == native::EventClosed) {
    content_->Event(kit_, ev);
    if (gen_ == g) Remove();
    return true;
  }
  const bool used = content_->Event(kit_, ev);
  // Inside a tick's pump the tick flushes once after the last event: a
  // repaint per event would make a fast drag fall ever further behind.
  if (gen_ == g && !pumping_) flush();
  return used;
}

void view::OnFocus(bool focused) {
  if (!win_) return;
  native::Event e;
  e.Kind = focused ? native::EventFocusIn : native::EventFocusOut;
  onEvent(*win_, e);
}

bool view::OnWheel(float distance) {
  if (!win_) return false;
  native::Event e;
  e.Kind = native::EventWheel;
  e.X = pointer_.X;
  e.Y = pointer_.Y;
  e.WheelY = distance;
  return onEvent(*win_, e);
}

bool view::OnKey(tarnic::EditorKey key, bool down) {
  auto* keys = dynamic_cast<HostKeys*>(content_.get());
  if (!keys || !win_) return false;
  const uint64_t g = gen_;
  const bool used = keys->HostKey(kit_, key, down);
  if (gen_ == g) flush();
  return used;
}

void view::Tick() {
  if (!win_) return;
  const uint64_t g = gen_;
  if (!win_->Closed()) {
    pumping_ = true;
    win_->Pump(MaxEventsPerTick);
    pumping_ = false;
  }
  if (gen_ != g) return;
  if (auto* t = dynamic_cast<Ticker*>(content_.get())) {
    t->Tick(kit_);
    if (gen_ != g) return;
  }
  flush();
}

}  // namespace editorkit
