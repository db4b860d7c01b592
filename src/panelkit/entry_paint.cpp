#include "panelkit/entry_paint.h"

#include <algorithm>

#include "panelkit/text_entry.h"

namespace panelkit {

// A text wider than the box is scrolled (followCaret) and cut at the
// border's inner edge, so it never prints over its neighbours.
void paintEntry(canvas& c, const entry& e, const rect& box) {
  const double m = box.y + box.h / 2;
  const double left = box.x + 1, right = box.x + box.w - 1;
  c.box(colorBody, colorAccent, box.x, box.y, box.w, box.h, 4);
  if (e.anchor != e.caret) {
    const double from = std::max(left, caretX(e, box, std::min(e.anchor, e.caret)));
    const double to = std::min(right, caretX(e, box, std::max(e.anchor, e.caret)));
    if (to > from) c.fill(colorSelection, from, m - 8, to - from, 16);
  }
  c.clippedText(left, box.y + 1, right, box.y + box.h - 1, true, alignLeft, colorText,
                toUTF8(e.text), caretX(e, box, 0), m + 4.5, 12);
  const double caret = caretX(e, box, e.caret);
  if (caret >= left && caret + 1 <= right) c.fill(colorText, caret, m - 8, 1, 16);
}

}  // namespace panelkit
