// The panel's one fixed dark theme with an amber accent, and the channel
// mix the derived colours are made with.
#pragma once

#include <cstdint>

#include "fontstore/surface.h"

namespace panelkit {

// Straight 8-bit R, G, B, A; every theme colour is opaque.
using Color = fontstore::Color;

inline constexpr Color colorBackground{29, 29, 31, 255};  // also the focus ring's gap
inline constexpr Color colorBody{50, 50, 54, 255};        // knob body, entry box
inline constexpr Color colorBorder{67, 67, 72, 255};      // title rule
inline constexpr Color colorTrack{60, 60, 65, 255};       // dial track, switch track when off
// Dial value arc, switch track when on, entry border, focus ring.
inline constexpr Color colorAccent{242, 169, 59, 255};
inline constexpr Color colorOnAccent{29, 29, 31, 255};  // switch knob when on
// Title, value text, pointer, switch caption, entry text and caret.
inline constexpr Color colorText{243, 241, 236, 255};
inline constexpr Color colorLabel{185, 182, 174, 255};  // dial captions
// Everything of a disabled control; dial end captions.
inline constexpr Color colorQuiet{125, 123, 118, 255};

// Per channel a + (b - a) * t, plus 0.5, truncated; opaque.
constexpr Color mix(Color a, Color b, double t) {
  auto ch = [t](uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(static_cast<int>(x + (y - x) * t + 0.5));
  };
  return {ch(a.R, b.R), ch(a.G, b.G), ch(a.B, b.B), 255};
}

inline constexpr Color colorFocusRing = mix(colorAccent, colorBackground, 0.4);
inline constexpr Color colorSelection = mix(colorBody, colorAccent, 0.45);
inline constexpr Color colorDisabledTrack = mix(colorTrack, colorBackground, 0.3);

}  // namespace panelkit
