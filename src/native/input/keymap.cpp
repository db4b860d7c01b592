#include "native/input/keymap.h"

#include "native/input/keysyms.h"
#include "native/window/xcb_util.h"

namespace native {

uint32_t x11Keymap::at(int keycode, int column) const {
  const int i = keycode - minKeycode;
  if (i < 0 || column < 0 || column >= perCode) return 0;
  const size_t k = static_cast<size_t>(i) * perCode + column;
  return k < syms.size() ? syms[k] : 0;
}

uint32_t x11Keymap::lookup(int keycode, uint16_t state) const {
  int group = 0;
  if (modeSwitch && (state & modeSwitch) && (at(keycode, 2) || at(keycode, 3))) group = 2;
  uint32_t lower = at(keycode, group);
  uint32_t upper = at(keycode, group + 1);
  if (upper == 0) {
    const casePair p = keysymCase(lower);
    lower = p.lower;
    upper = p.upper;
  }
  const bool shift = state & kStateShift;
  const bool lock = state & kStateLock;
  if (numLock && (state & numLock) && isKeypad(upper)) {
    return (!shift && !(lock && lockIsShift)) ? upper : lower;
  }
  if (!shift && !lock) return lower;
  if (!shift) {
    if (lockIsCaps) return keysymCase(lower).upper;
    return lockIsShift ? upper : lower;
  }
  if (lock && lockIsCaps) return keysymCase(upper).upper;
  return upper;
}

void x11Keymap::setModifiers(const uint8_t* keycodes, int perRow) {
  numLock = modeSwitch = 0;
  lockIsCaps = lockIsShift = false;
  for (int row = 0; row < 8; ++row) {
    for (int k = 0; k < perRow; ++k) {
      const int code = keycodes[row * perRow + k];
      if (code == 0) continue;
      for (int col = 0; col < perCode; ++col) {
        const uint32_t sym = at(code, col);
        if (row == 1) {
          if (sym == kKeysymCapsLock) lockIsCaps = true;
          if (sym == kKeysymShiftLock) lockIsShift = true;
        } else if (row >= 3) {
          if (sym == kKeysymNumLock) numLock = static_cast<uint16_t>(1u << row);
          if (sym == kKeysymModeSwitch) modeSwitch = static_cast<uint16_t>(1u << row);
        }
      }
    }
  }
}

support::Error loadKeymap(xcb_connection_t* c, x11Keymap& out) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int minCode = setup->min_keycode;
  const int count = setup->max_keycode - setup->min_keycode + 1;
  auto kc = xcb_get_keyboard_mapping(c, setup->min_keycode, static_cast<uint8_t>(count));
  auto mc = xcb_get_modifier_mapping(c);
  xcb_generic_error_t* raw = nullptr;
  xcbPtr<xcb_get_keyboard_mapping_reply_t> kr(xcb_get_keyboard_mapping_reply(c, kc, &raw));
  xcbPtr<xcb_generic_error_t> kerr(raw);
  raw = nullptr;
  xcbPtr<xcb_get_modifier_mapping_reply_t> mr(xcb_get_modifier_mapping_reply(c, mc, &raw));
  xcbPtr<xcb_generic_error_t> merr(raw);
  if (!kr) return requestError("GetKeyboardMapping", kerr.get());
  if (!mr) return requestError("GetModifierMapping", merr.get());

  x11Keymap m;
  m.minKeycode = minCode;
  m.perCode = kr->keysyms_per_keycode;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(kr.get());
  m.syms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(kr.get()));
  const int perRow = mr->keycodes_per_modifier;
  if (xcb_get_modifier_mapping_keycodes_length(mr.get()) >= 8 * perRow)
    m.setModifiers(xcb_get_modifier_mapping_keycodes(mr.get()), perRow);
  out = std::move(m);
  return {};
}

}  // namespace native
