// The window event record shared by the native window, the editor kit and the
// panel: a tagged record with one common head, filled from X11 events by the
// window's Pump (and built by the editor kit for host focus, wheel and key
// calls). Plain data: copying and reading never touch X11.
#pragma once

#include <cstdint>
#include <string>

namespace native {

enum EventKind : uint8_t {
  EventPaint,
  EventPress,
  EventRelease,
  EventMove,
  EventEnter,
  EventLeave,
  EventWheel,
  EventKeyDown,
  EventKeyUp,
  EventFocusIn,
  EventFocusOut,
  EventClosed,
  EventPaste,
};

enum Button : uint8_t {
  ButtonNone,
  ButtonLeft,
  ButtonMiddle,
  ButtonRight,
  ButtonBack,
  ButtonForward,
};

// Buttons held: bit (1 << button) for left, middle and right.
using ButtonSet = uint8_t;
inline constexpr ButtonSet ButtonBit(Button b) { return static_cast<ButtonSet>(1u << b); }

using ModSet = uint8_t;
inline constexpr ModSet ModShift = 1 << 0;
inline constexpr ModSet ModControl = 1 << 1;
inline constexpr ModSet ModAlt = 1 << 2;
inline constexpr ModSet ModSuper = 1 << 3;
inline constexpr ModSet ModCapsLock = 1 << 4;

enum Key : uint8_t {
  KeyNone,
  KeyLeft,
  KeyRight,
  KeyUp,
  KeyDown,
  KeyHome,
  KeyEnd,
  KeyPageUp,
  KeyPageDown,
  KeyTab,
  KeyBackTab,
  KeyEnter,
  KeyEscape,
  KeyBackspace,
  KeyDelete,
  KeyInsert,
  KeySpace,
  KeyF1,
  KeyF2,
  KeyF3,
  KeyF4,
  KeyF5,
  KeyF6,
  KeyF7,
  KeyF8,
  KeyF9,
  KeyF10,
  KeyF11,
  KeyF12,
};

// RawKey of a key event that carries no X11 keysym (a host key call).
inline constexpr uint32_t RawKeyNone = 65535;

class x11Window;

struct Event {
  EventKind Kind = EventPaint;
  // Pointer position in window pixels.
  double X = 0;
  double Y = 0;
  native::Button Button = ButtonNone;
  ButtonSet Buttons = 0;
  ModSet Mods = 0;
  int32_t Clicks = 0;
  // Wheel notches: positive WheelY is away from the user, positive WheelX to
  // the right.
  double WheelX = 0;
  double WheelY = 0;
  native::Key Key = KeyNone;
  // Text character of a key press, 0 if none.
  int32_t Rune = 0;
  uint32_t RawButton = 0;
  uint32_t RawKey = 0;
  uint32_t RawState = 0;
  // EventPaste: the pasted text (UTF-8) and whether the paste succeeded.
  std::string Text;
  bool Ok = false;

 private:
  friend class x11Window;
  uint32_t x11Keycode = 0;
};

}  // namespace native
