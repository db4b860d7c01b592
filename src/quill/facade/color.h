// A colour as the drawing facade takes it: straight (not premultiplied)
// alpha, 8 bits per channel, A = 255 opaque. Setters hand the four bytes to
// the engine unchanged.
#pragma once

#include "quill/render/rgba8.h"

namespace quill {

// The renderer's own colour record, so a colour passes through unconverted.
using Color = RGBA8;

inline constexpr Color Black{0, 0, 0, 255};
inline constexpr Color White{255, 255, 255, 255};

}  // namespace quill
