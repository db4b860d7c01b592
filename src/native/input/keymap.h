// The keyboard mapping of one connection and the X11 protocol's rule for
// choosing a keysym from a keycode and a modifier state. Loading talks to
// the server; the lookup is pure.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

#include "support/error.h"

namespace native {

// Modifier state bits of X11 events.
inline constexpr uint16_t kStateShift = 1 << 0;
inline constexpr uint16_t kStateLock = 1 << 1;
inline constexpr uint16_t kStateControl = 1 << 2;

struct x11Keymap {
  int minKeycode = 0;
  int perCode = 0;
  // perCode keysyms per keycode from minKeycode on.
  std::vector<uint32_t> syms;
  // Modifier masks of Num_Lock and Mode_switch, 0 when absent.
  uint16_t numLock = 0;
  uint16_t modeSwitch = 0;
  bool lockIsCaps = false;
  bool lockIsShift = false;

  // The keysym at `column` of `keycode`, 0 when missing.
  uint32_t at(int keycode, int column) const;
  uint32_t lookup(int keycode, uint16_t state) const;
  // Sets numLock, modeSwitch and the Lock flags from the eight modifier rows
  // of `perRow` keycodes each.
  void setModifiers(const uint8_t* keycodes, int perRow);
};

// GetKeyboardMapping over every keycode, then GetModifierMapping.
support::Error loadKeymap(xcb_connection_t* c, x11Keymap& out);

}  // namespace native
