// A built control: its shared state and value logic (`base`), the widget
// interface the panel routes input to, and the `look` a paint is compared
// by. Each widget handles its own input through the panel's services
// (panel.h): a press, the drag of a press it holds, turns by keys and
// wheel, Enter, Home and End.
//
// All values are normalised (0..1); positions are logical units. Everything
// here runs on the host's UI thread; the value operations read parameter
// definitions (fixed once registered) and allocate only for texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "native/window_event.h"
#include "panelkit/common.h"
#include "panelkit/open_entry.h"

namespace panelkit {

class Panel;
class canvas;

// What a point hits on a widget.
enum part : int32_t { partNone = 0, partControl = 1, partValue = 2 };

// Shift divides a continuous move (drag, arrow key, wheel notch) by this.
inline constexpr double kFine = 10;

// A primary-button press on a widget: the part hit, where (logical units),
// and whether it is the second of a double-click.
struct pressAt {
  part p = partNone;
  double x = 0, y = 0;
  bool twice = false;
};

struct rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool operator==(const rect&) const = default;
};

// A widget's text field: the value box its text entry opens in.
struct fieldBox {
  rect box;
  bool has = false;
  bool editable = false;
};

struct base {
  panelkit::Common common;
  param::Parameter* param = nullptr;  // Local or the source's; never null once built
  int32_t steps = 0;                  // steps across 0..1; 0: continuous
  int32_t stops = 0;
  double wheel = 0;  // fractional wheel notches not yet applied

  std::string label() const;
  bool enabled() const;
  // Clamped to 0..1 and, with steps, to the nearest step (halves away from 0).
  double snap(double v) const;
  // n notches from v: 1 % of the range each, or one step.
  double moved(double v, double n) const;
  // Handles v without the host (Edit, or a Local parameter); false: the
  // value has to go to the host.
  bool keep(double v) const;
  // The value text, and the text a new entry starts with.
  std::string shown(double v) const;
  std::string editable(double v) const;
  // Typed text to a normalised value, against the current value v.
  std::pair<double, bool> parse(std::string_view text, double v) const;
  // What a typed unit multiplies the number by.
  std::pair<double, bool> factor(std::string_view unit, double v) const;
  // A plain value to a snapped normalised one; fails for !ok, NaN, infinities.
  std::pair<double, bool> plain(bool ok, double x) const;
};

// What a widget looked like when painted; a tick repaints when it changed.
struct look {
  double value = 0;
  bool focused = false;
  bool disabled = false;
  std::optional<panelkit::entry> entry;  // the open entry when it edits this widget

  bool operator==(const look&) const = default;
};

// The defaults ignore input and draw nothing.
class widget {
 public:
  virtual ~widget() = default;
  virtual base& data() = 0;
  const base& data() const { return const_cast<widget*>(this)->data(); }
  // Enter (and Space on a Tab-focused widget without a value box).
  virtual void enter(Panel& p);
  virtual fieldBox field() const = 0;
  virtual part hit(double x, double y) const;
  virtual void paint(canvas& c, const look& l);
  // A press on an enabled widget, after the panel has focused it.
  virtual void press(Panel& p, const pressAt& at);
  // A pointer move while this widget holds the pointer (Panel::hold).
  virtual void drag(Panel& p, double x, double y, native::ModSet mods);
  // false: the widget does not turn.
  virtual bool turn(Panel& p, double notches);
  // Home (last false) and End: the value to that end of its range; false:
  // the widget has no ends to go to, and the key goes on to the host.
  virtual bool toEnd(Panel& p, bool last);
  // Wheel notches over the widget: a stepped widget gathers fractions until
  // a whole step, a continuous one moves a tenth as far when fine; then it
  // turns. True when the notches were used.
  bool wheel(Panel& p, double notches, bool fine);
};

}  // namespace panelkit
