// A frame of pixels to paint a panel into without a window, and reading it
// back.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "panelkit/canvas.h"
#include "panelkit/panel.h"

namespace paneltest {

using RGBA = std::array<uint8_t, 4>;

// Uses the same channel order as PaintFrame::at, so a theme colour and a painted pixel compare
// directly.
inline RGBA rgba(panelkit::Color c) { return {c.R, c.G, c.B, c.A}; }

struct PaintFrame {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> pix;
  // Identifies the image to the canvas: raising it makes the next paint build a new context, even
  // at the same size.
  uint64_t serial = 1;

  PaintFrame(int32_t w, int32_t h) : width(w), height(h), pix(static_cast<size_t>(w) * h * 4) {}

  panelkit::Pixels pixels() { return {pix, width, height, width * 4, serial}; }
  void paint(panelkit::Panel& p, double scale) { p.Paint(pixels(), scale); }
  // x and y must lie inside the frame. At width 240, pixel (1, 2) starts at byte (2 * 240 + 1) * 4
  // = 1924.
  RGBA at(int32_t x, int32_t y) const {
    const uint8_t* q = &pix[(static_cast<size_t>(y) * width + x) * 4];
    return {q[0], q[1], q[2], q[3]};
  }
};

}  // namespace paneltest

namespace std {
inline ostream& operator<<(ostream& os, const array<uint8_t, 4>& c) {
  // Without the int casts the channels would print as characters.
  return os << "(" << int(c[0]) << ", " << int(c[1]) << ", " << int(c[2]) << ", " << int(c[3])
            << ")";
}
}  // namespace std
