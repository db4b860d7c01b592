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
// focus, pointer grab, clipboard) may come back into Detach; `attachment`
// changes on every attach and detach, and an operation that sees it change
// stops.
//
// Per editor tick the adapter calls Event for each pumped window event
// (coordinates in logical units), then Tick, which invalidates the window
// when a value, the focus, an enabled state or the open entry differs from
// what was painted; the painter stores looks() as `painted` when it paints.
// Event and Tick use nothing while no window is attached.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "editorkit/frame.h"
#include "editorkit/param_drag.h"
#include "editorkit/params.h"
#include "native/event.h"
#include "panelkit/canvas.h"
#include "panelkit/entry.h"
#include "panelkit/layout.h"
#include "panelkit/source.h"
#include "panelkit/widget.h"
#include "panelkit/window.h"
#include "support/error.h"

namespace panelkit {

using Clock = std::chrono::steady_clock;

// What a pointer position hits: the first enabled widget that answers.
struct hitResult {
  widget* w = nullptr;
  part p = partNone;
};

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

  // The panel's entry point for window events; true when the event was
  // used (a key that was not goes on to the host).
  bool Event(const native::Event& e);
  // Invalidates when what the widgets look like now differs from `painted`:
  // a value changed by the host (automation, a program change) shows at the
  // latest one tick later. Allocates nothing.
  void Tick();
  // Each widget's look now, in widget order.
  std::vector<look> looks();
  look lookOf(widget& w);
  // The whole panel into img, scale pixels per logical unit: stores looks()
  // as `painted`, then clears, draws the title and every widget with its
  // look. The drawing context is remade only for another image (Serial);
  // the faces only for another scale. An image without pixels paints
  // nothing.
  void Paint(editorkit::Image& img, double scale);
  void Paint(const Pixels& img, double scale);

  hitResult hitAt(double x, double y);
  // A knob press: the host gesture (unless the value is kept locally) and
  // the pointer grab. False, with nothing left open, when the host refuses,
  // the grab fails or the panel was detached meanwhile.
  bool hold(widget& w);
  // Tab focus: the next (or previous) enabled widget, wrapping around.
  void moveFocus(bool backwards);
  // The text entry: opened on a widget with a value box, all selected;
  // applied (parsed and set when its text changed); or dropped.
  void openEntry(widget& w);
  void applyEntry();
  void dropEntry();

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
  panelkit::canvas canvas;

 private:
  bool route(const native::Event& e);
  bool press(const native::Event& e);
  bool doubleClick(const hitResult& h, const native::Event& e);
  void dragTo(double x, double y, native::ModSet mods);
  void change(widget& w, double v);
  bool wheel(const native::Event& e);
  bool key(const native::Event& e);
  void editKey(const native::Event& e);
  void clipboardLetter(char32_t letter);
  bool paste(const native::Event& e);
  void focusLost();
  bool sameLook(const look& l, widget& w);
};

struct NewResult {
  std::unique_ptr<panelkit::Panel> Panel;
  support::Error Err;
};

// Copies the layout and builds its controls in order; the first error is
// returned (ErrNoParameter, ErrStep, ErrPlaceAt) and no panel.
NewResult New(std::shared_ptr<editorkit::Params> params, const Source& source, Layout layout);

}  // namespace panelkit
