// The host's key calls (VST3 virtual key codes, modifier bits and a UTF-16
// character) as the window layer's key-down event, so a host that forwards
// keys instead of letting the editor's window have them drives the panel
// the same way.
//
// Plain functions of the key record; any thread, nothing allocated.
#pragma once

#include <cstdint>

#include "native/window_event.h"
#include "tarnic/api/editor_view.h"

namespace panelkit {

// VST3 modifier bits.
inline constexpr int16_t kHostShift = 1;
inline constexpr int16_t kHostAlternate = 2;
inline constexpr int16_t kHostCommand = 4;
inline constexpr int16_t kHostControl = 8;

// The named key of a VST3 virtual key code; KeyNone for codes not mapped.
native::Key hostNamedKey(int16_t code);
// The character a key carries: its own, or the one its code stands for
// (keypad digits and signs, the digit and letter codes); 0 for none.
char32_t hostCharacter(tarnic::EditorKey key);
// The key-down event of a host key call: named key, modifiers, Rune (a
// character without modifiers other than Shift, or the space key) and, for
// a character under the command modifier, the letter as RawKey, the way
// the window reports Ctrl+letter (so a host's Ctrl+C as character 3 still
// copies).
native::Event hostKeyEvent(tarnic::EditorKey key);

}  // namespace panelkit
