// X11 keysyms to the event record's named keys and characters, and the
// keysym case pairs the protocol's lookup rule needs. Pure tables: no X11
// connection, no allocation.
#pragma once

#include <cstdint>

#include "native/window_event.h"

namespace native {

inline constexpr uint32_t kKeysymCapsLock = 0xFFE5;
inline constexpr uint32_t kKeysymShiftLock = 0xFFE6;
inline constexpr uint32_t kKeysymNumLock = 0xFF7F;
inline constexpr uint32_t kKeysymModeSwitch = 0xFF7E;

Key namedKey(uint32_t keysym);
// The character a keysym types, or 0.
int32_t keysymRune(uint32_t keysym);
// A keypad keysym (KP_Space to KP_Equal), the ones Num Lock affects.
inline bool isKeypad(uint32_t keysym) { return keysym >= 0xFF80 && keysym <= 0xFFBD; }

struct casePair {
  uint32_t lower;
  uint32_t upper;
};
// Latin-1 letters and the Unicode keysyms of the ASCII letters; every other
// keysym is its own pair.
casePair keysymCase(uint32_t keysym);

}  // namespace native
