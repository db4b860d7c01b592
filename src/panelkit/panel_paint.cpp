// The whole panel into one frame: background, title and rule, then every
// widget with the look it is painted with, which the tick compares against.
#include <cstdint>

#include "panelkit/canvas.h"
#include "panelkit/panel.h"

namespace panelkit {

void Panel::Paint(editorkit::Image& img, double scale) {
  Paint(Pixels{img.Pix(), img.Width(), img.Height(), img.Stride(), img.Serial()}, scale);
}

void Panel::Paint(const Pixels& img, double scale) {
  if (img.Width <= 0 || img.Height <= 0 || img.Stride < 4 * int64_t{img.Width} ||
      img.Pix.size() < static_cast<size_t>(img.Stride) * static_cast<size_t>(img.Height)) {
    return;
  }
  canvas_.target(img, scale);
  painted_ = looks();
  canvas_.clear(colorBackground);
  if (!layout_.Title.empty()) {
    canvas_.text(true, alignLeft, colorText, layout_.Title, 14, 24, 15);
    canvas_.fill(colorBorder, 14, 35, layout_.Width - 28, 1);
  }
  for (size_t i = 0; i < widgets_.size(); ++i) widgets_[i]->paint(canvas_, painted_[i]);
}

void Panel::MarkPainted() { painted_ = looks(); }

}  // namespace panelkit
