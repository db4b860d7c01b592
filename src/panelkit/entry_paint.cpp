#include "panelkit/entry_paint.h"

#include <algorithm>

#include "panelkit/text_entry.h"

namespace panelkit {

void paintEntry(canvas& c, const entry& e, const rect& box) {
  const double m = box.y + box.h / 2;
  c.box(colorBody, colorAccent, box.x, box.y, box.w, box.h, 4);
  if (e.anchor != e.caret) {
    const double from = caretX(e, box, std::min(e.anchor, e.caret));
    const double to = caretX(e, box, std::max(e.anchor, e.caret));
    c.fill(colorSelection, from, m - 8, to - from, 16);
  }
  c.text(true, alignLeft, colorText, toUTF8(e.text), caretX(e, box, 0), m + 4.5, 12);
  c.fill(colorText, caretX(e, box, e.caret), m - 8, 1, 16);
}

}  // namespace panelkit
