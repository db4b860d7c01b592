// X11 modifier-and-button state to the event record's sets.
#pragma once

#include <xcb/xcb.h>

#include "native/window_event.h"

namespace native {

inline ModSet modsOf(uint16_t state) {
  ModSet m = 0;
  if (state & XCB_MOD_MASK_SHIFT) m |= ModShift;
  if (state & XCB_MOD_MASK_LOCK) m |= ModCapsLock;
  if (state & XCB_MOD_MASK_CONTROL) m |= ModControl;
  if (state & XCB_MOD_MASK_1) m |= ModAlt;
  if (state & XCB_MOD_MASK_4) m |= ModSuper;
  return m;
}

inline ButtonSet buttonsOf(uint16_t state) {
  ButtonSet b = 0;
  if (state & XCB_BUTTON_MASK_1) b |= ButtonBit(ButtonLeft);
  if (state & XCB_BUTTON_MASK_2) b |= ButtonBit(ButtonMiddle);
  if (state & XCB_BUTTON_MASK_3) b |= ButtonBit(ButtonRight);
  return b;
}

}  // namespace native
