// Panel: the live form of a Layout, its widgets bound to parameters, the
// state its interaction and painting share, and the value access every
// interaction ends in.
//
// Lifecycle: New builds it (or returns the first layout error); Attach
// binds it to a window side, Detach lets go of it; a panel may be attached
// again. Threads: the host's UI thread only; nothing is locked. Parameter
// values are read through params (atomic reads of the shared store) on
// every call, never cached.
//
// Re-entrancy: a call that reaches the window or the host (begin-edit,
// focus, pointer grab) may come back into Detach; `attachment` changes on
// every attach and detach, and an operation that sees it change stops.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editorkit/param_drag.h"
#include "editorkit/params.h"
#include "panelkit/entry.h"
#include "panelkit/layout.h"
#include "panelkit/source.h"
#include "panelkit/widget.h"
#include "panelkit/window.h"
#include "support/error.h"

namespace panelkit {

using Clock = std::chrono::steady_clock;

// The last click, for double-click detection.
struct clickRecord {
  widget* w = nullptr;
  part p = partNone;
  double x = 0, y = 0;
  Clock::time_point at{};
};

class Panel {
 public:
  Panel() = default;
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  // Forgets the painted looks, so the next tick repaints; runs OnAttach.
  void Attach(Window* w);
  // Runs OnDetach, drops an open entry unapplied, ends a drag, clears focus
  // and the click record.
  void Detach();

  // The widget's normalised value as shown: the Local parameter's, else the
  // host's (0 for an unknown id), through the Value transform.
  double value(widget& w);
  // Writes snap(v) unless that is the value already shown: kept locally
  // (Edit, Local) or sent as one begin/perform/end gesture; then repaints.
  // A refused begin-edit changes nothing.
  void set(widget& w, double v);
  // Ends a drag: forgets the held widget, ends the open gesture, releases
  // the pointer grab.
  void release();
  void invalidate();

  Layout layout;
  std::shared_ptr<editorkit::Params> params;
  std::vector<std::unique_ptr<widget>> widgets;  // in layout order
  Window* window = nullptr;                      // while attached
  editorkit::ParamDrag drag;                     // every host gesture of the panel
  std::function<Clock::time_point()> now = Clock::now;
  int64_t attachment = 0;
  widget* focus = nullptr;
  bool tabbed = false;  // the focus came from Tab
  widget* held = nullptr;
  double raw = 0;  // drag position 0..1 along the arc
  double lastX = 0, lastY = 0;
  clickRecord click;
  std::optional<panelkit::entry> entry;
  std::vector<look> painted;
};

struct NewResult {
  std::unique_ptr<panelkit::Panel> Panel;
  support::Error Err;
};

// Copies the layout and builds its controls in order; the first error is
// returned (ErrNoParameter, ErrStep, ErrPlaceAt) and no panel.
NewResult New(std::shared_ptr<editorkit::Params> params, const Source& source, Layout layout);

}  // namespace panelkit
