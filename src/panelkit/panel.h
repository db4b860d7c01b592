// Panel: the live form of a Layout, its widgets bound to parameters. It
// routes window events to its widgets, which handle their own input (the
// dial its drag, the switch its toggling), and keeps what they share: the
// focus, the held widget, the open text entry, the click record, the
// painted looks and the value access every interaction ends in. That state
// is its own; widgets and callers read it through the accessors.
//
// Lifecycle: New builds it (or returns the first layout error); Attach
// binds it to a window side, Detach lets go of it; a panel may be attached
// again. Threads: the host's UI thread only; nothing is locked. Parameter
// values are read through params (atomic reads of the shared store) on
// every call, never cached.
//
// Re-entrancy: a call that reaches the window or the host (begin-edit,
// focus, pointer grab, clipboard) may come back into Detach; every attach
// and detach begins a new session(), and an operation makes such calls
// through the session it began in and stops when that ended.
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

#include "editorkit/editor_params.h"
#include "editorkit/paint_frame.h"
#include "editorkit/param_drag.h"
#include "editorkit/session.h"
#include "native/window_event.h"
#include "panelkit/canvas.h"
#include "panelkit/layout.h"
#include "panelkit/open_entry.h"
#include "panelkit/panel_window.h"
#include "panelkit/source.h"
#include "panelkit/widget.h"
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

struct NewResult;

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

  // The panel's entry point for window events; true when the event was
  // used (a key that was not goes on to the host). Presses go to the widget
  // hit, moves to the widget holding the pointer until the release, wheel
  // notches to the widget under the pointer, keys to the open entry or the
  // focused widget.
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
  // Stores looks() as `painted` without drawing, for a frame known to show
  // the panel as it is now (a stand-in for Paint where painting costs too
  // much, as under fuzzing).
  void MarkPainted();

  // What the widgets ask of the panel while they handle their input.
  //
  // The widget's normalised value as shown: the Local parameter's, else the
  // host's (0 for an unknown id), through the Value transform.
  double value(widget& w);
  // Writes snap(v) unless that is the value already shown: kept locally
  // (Edit, Local) or sent as one begin/perform/end gesture; then repaints.
  // A refused begin-edit changes nothing.
  void set(widget& w, double v);
  // A knob press: the host gesture (unless the value is kept locally) and
  // the pointer grab; w then gets the moves until the release. False, with
  // nothing left open, when the host refuses, the grab fails or the panel
  // was detached meanwhile.
  bool hold(widget& w);
  // A value along the drag of the held widget: sent in the open gesture
  // (or kept locally), then repainted.
  void change(widget& w, double v);
  // The press of the held widget turned into a drag: it counts toward no
  // double-click.
  void cancelClick() { click_ = {}; }
  // Ends a drag: forgets the held widget, ends the open gesture, releases
  // the pointer grab.
  void release();
  void invalidate();
  // The text entry: opened on a widget with a value box, all selected;
  // applied (parsed and set when its text changed); or dropped.
  void openEntry(widget& w);
  void applyEntry();
  void dropEntry();

  hitResult hitAt(double x, double y);
  // Tab focus: the next (or previous) enabled widget, wrapping around.
  void moveFocus(bool backwards);
  // Keyboard focus on w (null: none), as Tab gives it when tabbed; shows at
  // the next tick.
  void setFocus(widget* w, bool tabbed = false);
  // The clock double-clicks are timed by; steady_clock unless replaced.
  void setClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }
  Clock::time_point now() const { return now_(); }

  // The current attachment: every Attach and Detach begins a new one, and
  // an operation that calls out makes its calls through it (session.h).
  editorkit::Session session() const { return sessions_.Current(); }
  const Layout& layout() const { return layout_; }
  // In layout order.
  const std::vector<std::unique_ptr<widget>>& widgets() const { return widgets_; }
  // While attached, else null.
  Window* window() const { return window_; }
  widget* focused() const { return focus_; }
  // The focus came from Tab.
  bool tabbed() const { return tabbed_; }
  // The widget holding the pointer for a drag, else null.
  widget* held() const { return held_; }
  const std::optional<panelkit::entry>& entry() const { return entry_; }
  // Every host gesture of the panel; the editor view ends it on focus loss
  // and removal (editorkit::Kit::Track).
  editorkit::ParamDrag& drag() { return drag_; }
  const editorkit::ParamDrag& drag() const { return drag_; }
  // What the window shows, as of the last paint; empty after Attach.
  const std::vector<look>& painted() const { return painted_; }
  // The drawing target the panel paints with (its context and faces).
  panelkit::canvas& canvas() { return canvas_; }

 private:
  friend NewResult New(std::shared_ptr<editorkit::Params> params, const Source& source,
                       Layout layout);

  bool route(const native::Event& e);
  bool press(const native::Event& e);
  bool doubleClick(const hitResult& h, const native::Event& e);
  bool wheel(const native::Event& e);
  bool key(const native::Event& e);
  void editKey(const native::Event& e);
  void clipboardLetter(char32_t letter);
  bool paste(const native::Event& e);
  void focusLost();
  bool sameLook(const look& l, widget& w);

  Layout layout_;
  std::shared_ptr<editorkit::Params> params_;
  std::vector<std::unique_ptr<widget>> widgets_;
  Window* window_ = nullptr;
  editorkit::ParamDrag drag_;
  std::function<Clock::time_point()> now_ = Clock::now;
  editorkit::Sessions sessions_;
  widget* focus_ = nullptr;
  bool tabbed_ = false;
  widget* held_ = nullptr;
  clickRecord click_;
  std::optional<panelkit::entry> entry_;
  std::vector<look> painted_;
  panelkit::canvas canvas_;
};

struct NewResult {
  std::unique_ptr<panelkit::Panel> Panel;
  support::Error Err;
};

// Copies the layout and builds its controls in order; the first error is
// returned (ErrNoParameter, ErrStep, ErrPlaceAt) and no panel.
NewResult New(std::shared_ptr<editorkit::Params> params, const Source& source, Layout layout);

}  // namespace panelkit
