// Synthetic window events (logical coordinates, as the editor kit hands
// them on) and a clock the tests move by hand.
#pragma once

#include <chrono>
#include <string>

#include "native/window_event.h"
#include "panelkit/panel.h"

namespace paneltest {

inline native::Event pointer(native::EventKind kind, double x, double y, native::ModSet mods = 0) {
  native::Event e;
  e.Kind = kind;
  e.X = x;
  e.Y = y;
  e.Mods = mods;
  return e;
}

inline native::Event press(double x, double y, int32_t clicks = 1) {
  native::Event e = pointer(native::EventPress, x, y);
  e.Button = native::ButtonLeft;
  e.Clicks = clicks;
  return e;
}

inline native::Event release(double x, double y) {
  native::Event e = pointer(native::EventRelease, x, y);
  e.Button = native::ButtonLeft;
  return e;
}

inline native::Event move(double x, double y, native::ModSet mods = 0) {
  return pointer(native::EventMove, x, y, mods);
}

inline native::Event wheel(double x, double y, double dy, double dx = 0, native::ModSet mods = 0) {
  native::Event e = pointer(native::EventWheel, x, y, mods);
  e.WheelY = dy;
  e.WheelX = dx;
  return e;
}

inline native::Event key(native::Key k, native::ModSet mods = 0) {
  native::Event e;
  e.Kind = native::EventKeyDown;
  e.Key = k;
  e.Mods = mods;
  return e;
}

// A character key as the window reports it: keysym and character alike.
inline native::Event typed(char32_t c, native::ModSet mods = 0) {
  native::Event e = key(c == ' ' ? native::KeySpace : native::KeyNone, mods);
  e.Rune = static_cast<int32_t>(c);
  e.RawKey = c;
  return e;
}

// Control and a letter: the window reports the keysym but no character.
inline native::Event control(char32_t letter) {
  native::Event e = key(native::KeyNone, native::ModControl);
  e.RawKey = letter;
  return e;
}

inline native::Event pasted(std::string text, bool ok = true) {
  native::Event e;
  e.Kind = native::EventPaste;
  e.Text = std::move(text);
  e.Ok = ok;
  return e;
}

inline native::Event focusOut() {
  native::Event e;
  e.Kind = native::EventFocusOut;
  return e;
}

struct ManualClock {
  panelkit::Clock::time_point t{std::chrono::seconds(100)};
  void advance(int ms) { t += std::chrono::milliseconds(ms); }
  void drive(panelkit::Panel& p) {
    p.setClock([this] { return t; });
  }
};

}  // namespace paneltest
