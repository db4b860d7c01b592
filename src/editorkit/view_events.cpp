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
  const Session s = sessions_.Current();
  if (positioned(e.Kind)) pointer_ = {truncated(e.X), truncated(e.Y)};

  native::Event ev = e;
  const auto logical = s.Call([&] { return content_->LogicalSize(); });
  if (!logical.Same) return false;
  const tarnic::EditorSize l = logical.Result;
  if (l.Width > 0 && l.Height > 0 && size_.Width > 0 && size_.Height > 0) {
    ev.X = l.Width * e.X / size_.Width;
    ev.Y = l.Height * e.Y / size_.Height;
  }

  if (e.Kind == native::EventFocusOut && !s.Call([&] { endTracked(); })) return false;
  if (e.Kind == native::EventClosed) {
    if (s.Call([&] { content_->Event(kit_, ev); })) Remove();
    return true;
  }
  const auto used = s.Call([&] { return content_->Event(kit_, ev); });
  // Inside a tick's pump the tick flushes once after the last event: a
  // repaint per event would make a fast drag fall ever further behind.
  if (used.Same && !pumping_) flush();
  return used.Result;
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
  if (!hostKeys_ || !win_) return false;
  const auto used = sessions_.Current().Call([&] { return hostKeys_->HostKey(kit_, key, down); });
  if (used.Same) flush();
  return used.Result;
}

int view::EventDescriptor() { return windowOpen() ? win_->ConnectionFd() : -1; }

void view::DrainEvents() {
  if (!windowOpen()) return;
  const Session s = sessions_.Current();
  pumping_ = true;
  const bool same = s.Call([&] { win_->Drain(MaxEventsPerTick); });
  pumping_ = false;
  if (same) flush();
}

void view::Tick() {
  if (!win_) return;
  const Session s = sessions_.Current();
  if (!win_->Closed()) {
    pumping_ = true;
    const bool same = s.Call([&] { win_->Pump(MaxEventsPerTick); });
    pumping_ = false;
    if (!same) return;
  }
  if (ticker_ && !s.Call([&] { ticker_->Tick(kit_); })) return;
  flush();
}

}  // namespace editorkit
